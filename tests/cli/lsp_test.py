"""End to end: whole sessions of `ordwell-cli lsp` driven by a scripted client over its pipes.

usage: lsp_test.py ORDWELL_CLI FIXTURES_DIR
"""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

from lsp_client import Client

CLI = ""
FIXTURES = ""


def uri_of(path):
    return pathlib.Path(path).as_uri()


class Session(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.work)
        shutil.copy(os.path.join(FIXTURES, "errors.qxa"), self.work)
        self.errors_path = os.path.join(self.work, "errors.qxa")
        self.errors_uri = uri_of(self.errors_path)

    def client(self):
        client = Client(CLI, cwd=self.work)
        self.addCleanup(client.close)
        return client

    def start(self, encodings=None):
        client = self.client()
        result = client.initialize(encodings)
        return client, result

    def open(self, client, uri, text):
        client.notify("textDocument/didOpen",
                      {"textDocument": {"uri": uri, "languageId": "qubrix", "version": 1, "text": text}})

    def change(self, client, uri, version, *changes):
        client.notify("textDocument/didChange",
                      {"textDocument": {"uri": uri, "version": version}, "contentChanges": list(changes)})

    def test_diagnostics_match_check_and_follow_changes(self):
        before = sorted(os.listdir(self.work))
        check = subprocess.run([CLI, "check", "errors.qxa"], cwd=self.work, capture_output=True, text=True)
        expected = []
        for line in check.stdout.splitlines():
            _, number, message = line.split(":", 2)
            expected.append((int(number) - 1, message.removeprefix(" error: ")))
        self.assertTrue(expected)

        client, result = self.start()
        self.assertEqual(result["capabilities"]["positionEncoding"], "utf-16")
        text = pathlib.Path(self.errors_path).read_bytes().decode("cp1252")
        self.open(client, self.errors_uri, text)
        diagnostics = client.diagnostics(self.errors_uri)
        self.assertEqual([(d["range"]["start"]["line"], d["message"]) for d in diagnostics], expected)
        lines = text.split("\r\n")
        for d in diagnostics:
            line = d["range"]["start"]["line"]
            self.assertEqual(d["range"]["start"]["character"], 0)
            self.assertEqual(d["range"]["end"], {"line": line, "character": len(lines[line])})

        # Line 2 "x = (1 + 2" gets its bracket: that error goes, the others stay.
        self.change(client, self.errors_uri, 2,
                    {"range": {"start": {"line": 1, "character": 10}, "end": {"line": 1, "character": 10}},
                     "text": ")"})
        diagnostics = client.diagnostics(self.errors_uri)
        self.assertEqual([(d["range"]["start"]["line"], d["message"]) for d in diagnostics], expected[1:])

        # A full change, then a close: the errors go with the file.
        self.change(client, self.errors_uri, 3, {"text": "Global fine\n"})
        self.assertEqual(client.diagnostics(self.errors_uri), [])
        client.notify("textDocument/didSave", {"textDocument": {"uri": self.errors_uri}})
        client.notify("textDocument/didClose", {"textDocument": {"uri": self.errors_uri}})
        self.assertEqual(client.diagnostics(self.errors_uri), [])

        self.assertIsNone(client.request("shutdown")["result"])
        client.notify("exit", {})
        status = client.proc.wait()
        self.assertEqual(status, 0)
        self.assertEqual(sorted(os.listdir(self.work)), before, "the server wrote a file")

    def test_positions_count_in_the_negotiated_units(self):
        # "é" is one UTF-16 unit and two UTF-8 bytes; the emoji two units and four bytes.
        text = 'x = "é😀"\ny = (1\n'
        for encodings, end_of_string in ((None, 9), (["utf-8", "utf-16"], 12)):
            with self.subTest(encodings=encodings):
                client, result = self.start(encodings)
                self.assertEqual(result["capabilities"]["positionEncoding"], "utf-8" if encodings else "utf-16")
                self.open(client, self.errors_uri, text)
                self.assertEqual([d["range"]["start"]["line"] for d in client.diagnostics(self.errors_uri)], [1])
                # An open bracket after the closing quote, not inside the string.
                position = {"line": 0, "character": end_of_string}
                self.change(client, self.errors_uri, 2, {"range": {"start": position, "end": position}, "text": " + (2"})
                diagnostics = client.diagnostics(self.errors_uri)
                self.assertEqual([d["range"]["start"]["line"] for d in diagnostics], [0, 1])
                self.assertEqual(diagnostics[0]["range"]["end"]["character"], end_of_string + 5)
                # Positions past the end of a line or of the text stand for those ends.
                self.change(client, self.errors_uri, 3,
                            {"range": {"start": {"line": 0, "character": 999}, "end": {"line": 99, "character": 0}},
                             "text": ")"})
                self.assertEqual(client.diagnostics(self.errors_uri), [])
                client.request("shutdown")
                client.notify("exit", {})
                self.assertEqual(client.proc.wait(), 0)

    def test_protocol_errors_are_answered(self):
        client = self.client()
        self.assertEqual(client.request("textDocument/hover", {})["error"]["code"], -32002)
        client.initialize()
        cases = [
            (b'{"jsonrpc": "2.0", "id": 7, "method": "no/such"}', 7, -32601),
            (b'{"jsonrpc": "2.0", "id": 8, "method": "initialize", "params": {}}', 8, -32600),
            (b'{"jsonrpc": "2.0", "id": 9, "method": "shut', None, -32700),
            (b'[1, 2]', None, -32600),
            (b'{"jsonrpc": "2.0", "id": [1], "method": "shutdown"}', None, -32600),
        ]
        for body, answer_id, code in cases:
            with self.subTest(body=body):
                client.send_raw(b"Content-Length: %d\r\n\r\n" % len(body) + body)
                answer = client.wait(lambda m: "error" in m or "result" in m)
                self.assertEqual((answer["id"], answer["error"]["code"]), (answer_id, code))
        # Unknown and malformed notifications get no answer; the next request is answered.
        client.notify("$/unknownNotification", {"x": 1})
        client.notify("textDocument/didChange", {"textDocument": {"uri": "file:///nowhere.qxa"}})
        self.assertIsNone(client.request("shutdown")["result"])
        self.assertEqual(client.request("shutdown")["error"]["code"], -32600)
        client.notify("exit", {})
        self.assertEqual(client.proc.wait(), 0)

    def test_broken_streams_end_the_server_in_order(self):
        cases = [
            ("exit without shutdown", b'Content-Length: 33\r\n\r\n{"jsonrpc":"2.0","method":"exit"}', ""),
            ("input closed", b"", ""),
            ("cut inside a message", b"Content-Length: 50\r\n\r\n{", "ended inside a message"),
            ("no length", b"Content-Type: x\r\n\r\n{}", "without Content-Length"),
            ("bad length", b"Content-Length: -3\r\n\r\n", "malformed Content-Length"),
            ("huge length", b"Content-Length: 99999999999999\r\n\r\n", "longer than the limit"),
            ("endless header", b"X" * 20000, "header longer"),
        ]
        for name, data, message in cases:
            with self.subTest(name):
                client = self.client()
                client.send_raw(data)
                status, stderr = client.finish()
                self.assertEqual(status, 1)
                self.assertIn(message, stderr)


if __name__ == "__main__":
    CLI, FIXTURES = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1], verbosity=2)
