"""A scripted client of `ordwell-cli lsp`: starts the server, frames messages, waits for answers."""
import json
import subprocess


class Client:
    def __init__(self, cli, cwd=None, arguments=()):
        self.proc = subprocess.Popen([cli, "lsp", *arguments], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, cwd=cwd)
        self.next_id = 0
        self.notifications = []  # those read while waiting for something else

    def send_raw(self, data):
        self.proc.stdin.write(data)
        self.proc.stdin.flush()

    def send(self, message):
        body = json.dumps(message).encode("utf-8")
        self.send_raw(b"Content-Length: %d\r\n\r\n" % len(body) + body)

    def notify(self, method, params):
        self.send({"jsonrpc": "2.0", "method": method, "params": params})

    def request(self, method, params=None):
        """Sends a request and returns its whole answer (result or error)."""
        self.next_id += 1
        message = {"jsonrpc": "2.0", "id": self.next_id, "method": method}
        if params is not None:
            message["params"] = params
        self.send(message)
        return self.wait(lambda m: m.get("id") == self.next_id and "method" not in m)

    def read(self):
        """The next message of the server, or None when its output ended."""
        length = None
        while True:
            line = self.proc.stdout.readline()
            if not line:
                return None
            if line == b"\r\n":
                break
            name, _, value = line.decode("ascii").partition(":")
            if name.strip().lower() == "content-length":
                length = int(value)
        return json.loads(self.proc.stdout.read(length))

    def wait(self, matches):
        for i, message in enumerate(self.notifications):
            if matches(message):
                return self.notifications.pop(i)
        while True:
            message = self.read()
            if message is None:
                raise AssertionError("the server ended while an answer was awaited; stderr: "
                                     + self.proc.stderr.read().decode(errors="replace"))
            if matches(message):
                return message
            self.notifications.append(message)

    def diagnostics(self, uri):
        """The next diagnostics published for uri."""
        message = self.wait(lambda m: m.get("method") == "textDocument/publishDiagnostics"
                            and m["params"]["uri"] == uri)
        return message["params"]["diagnostics"]

    def initialize(self, encodings=None, root=None):
        capabilities = {"general": {"positionEncodings": encodings}} if encodings else {}
        answer = self.request("initialize", {"processId": None, "rootUri": root, "capabilities": capabilities})
        self.notify("initialized", {})
        return answer["result"]

    def finish(self):
        """Closes the input and returns the exit status and standard error."""
        if not self.proc.stdin.closed:
            self.proc.stdin.close()
        status = self.proc.wait()
        return status, self.proc.stderr.read().decode(errors="replace")

    def close(self):
        """Ends the server if it still runs and closes the pipes."""
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()
        for stream in (self.proc.stdin, self.proc.stdout, self.proc.stderr):
            stream.close()
