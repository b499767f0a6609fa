"""End to end: whole sessions of `ordwell-cli lsp` driven by a scripted client over its pipes.

usage: lsp_test.py ORDWELL_CLI FIXTURES_DIR INSTALLATION_DIR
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
INSTALLATION = ""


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


MAIN = """TYPE Ship
  x AS INTEGER
  speed
ENDTYPE
GLOBAL player AS Ship
#CONSTANT LIMIT = 10
DrawField()
start:
FUNCTION Grow(a)
  LOCAL count AS INTEGER
  count = a + LIMIT
ENDFUNCTION
"""

SHAPES = """FUNCTION DrawField()
  LOCAL i
  CIRCLE player.x, 1, 2
ENDFUNCTION
y = (1
"""


class Project(unittest.TestCase):
    """A project of two files in a folder below its project file, and a file that no project lists."""

    def setUp(self):
        self.work = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.work)
        src = os.path.join(self.work, "src")
        os.mkdir(src)
        pathlib.Path(self.work, "Game.qxpro").write_bytes(
            b"version=QXP1.00\r\nproject name=Game\r\nmain=src\\Main.qxa\r\ninclude1=src\\Shapes.qxa\r\n")
        for name, text in (("Main.qxa", MAIN), ("Shapes.qxa", SHAPES), ("Alone.qxa", "x = (1\n")):
            pathlib.Path(src, name).write_bytes(text.replace("\n", "\r\n").encode("cp1252"))
        self.main = uri_of(os.path.join(src, "Main.qxa"))
        self.shapes = uri_of(os.path.join(src, "Shapes.qxa"))
        self.client = Client(CLI, cwd=self.work, arguments=("--install", INSTALLATION))
        self.addCleanup(self.client.close)
        capabilities = self.client.initialize()["capabilities"]
        self.assertEqual(capabilities["semanticTokensProvider"]["legend"]["tokenTypes"],
                         ["keyword", "function", "type", "variable", "enumMember", "number", "comment", "string"])
        for provider in ("documentSymbolProvider", "foldingRangeProvider", "definitionProvider", "hoverProvider",
                         "completionProvider"):
            self.assertTrue(capabilities.get(provider), provider)
        self.client.notify("textDocument/didOpen",
                           {"textDocument": {"uri": self.main, "languageId": "qubrix", "version": 1, "text": MAIN}})

    def at(self, line, character):
        return {"textDocument": {"uri": self.main}, "position": {"line": line, "character": character}}

    def test_the_project_is_analysed_as_a_whole(self):
        self.assertEqual(self.client.diagnostics(self.main), [])
        shapes = self.client.diagnostics(self.shapes)
        # A file that is not open is ranged to the start of the next line: it is not read twice.
        self.assertEqual([(d["range"], d["message"]) for d in shapes],
                         [({"start": {"line": 4, "character": 0}, "end": {"line": 5, "character": 0}},
                           "Bracket inbalance (5)")])

        # From a call in Main to the function in the include, and to a local in scope.
        cases = [
            (self.at(6, 3), self.shapes, {"start": {"line": 0, "character": 9}, "end": {"line": 0, "character": 18}}),
            (self.at(10, 4), self.main, {"start": {"line": 9, "character": 8}, "end": {"line": 9, "character": 13}}),
            (self.at(10, 16), self.main, {"start": {"line": 5, "character": 10}, "end": {"line": 5, "character": 15}}),
        ]
        for params, uri, range_ in cases:
            with self.subTest(params["position"]):
                self.assertEqual(self.client.request("textDocument/definition", params)["result"],
                                 [{"uri": uri, "range": range_}])
        self.assertIsNone(self.client.request("textDocument/definition", self.at(6, 11))["result"])

        symbols = self.client.request("textDocument/documentSymbol", {"textDocument": {"uri": self.main}})["result"]
        outline = [(s["name"], s["kind"], s["range"]["start"]["line"], s["range"]["end"]["line"],
                    [c["name"] for c in s.get("children", [])]) for s in symbols]
        self.assertEqual(outline, [("Ship", 23, 0, 2, ["x", "speed"]), ("player", 13, 4, 4, []),
                                   ("LIMIT", 14, 5, 5, []), ("start", 20, 7, 7, []),
                                   ("Grow", 12, 8, 11, ["a", "count"])])
        self.assertEqual(symbols[1]["detail"], "Ship")

        folds = self.client.request("textDocument/foldingRange", {"textDocument": {"uri": self.main}})["result"]
        # The settings' defaults collapse functions only, as in the editor.
        self.assertEqual([(f["startLine"], f["endLine"]) for f in folds], [(8, 11)])

        # Main's new text counts at once for its errors and its symbols.
        self.client.notify("textDocument/didChange", {"textDocument": {"uri": self.main, "version": 2},
                                                      "contentChanges": [{"text": "x = (1\n"}]})
        self.assertEqual(len(self.client.diagnostics(self.main)), 1)
        symbols = self.client.request("textDocument/documentSymbol", {"textDocument": {"uri": self.main}})["result"]
        self.assertEqual(symbols, [])

    def test_hover_and_completion(self):
        end = {"line": 12, "character": 0}
        self.client.notify("textDocument/didChange", {
            "textDocument": {"uri": self.main, "version": 2},
            "contentChanges": [{"range": {"start": end, "end": end},
                                "text": "player.sp\nset te\nGr\nSET TEXT FONT 1\n"}]})

        def hover(line, character):
            result = self.client.request("textDocument/hover", self.at(line, character))["result"]
            return result and result["contents"]["value"]

        text = hover(15, 6)
        self.assertIn("SET TEXT FONT Typeface", text)
        self.assertIn("Sets the typeface", text)
        self.assertIn("FUNCTION DrawField()", hover(6, 2))
        self.assertIn("declared in Shapes.qxa on line 1", hover(6, 2))
        self.assertIn("(global) player AS Ship", hover(4, 9))
        self.assertIn("(local) count AS INTEGER", hover(10, 3))
        self.assertIsNone(hover(11, 20))

        def complete(line, character):
            return self.client.request("textDocument/completion", self.at(line, character))["result"]

        fields = complete(12, 9)
        self.assertEqual([(f["label"], f["kind"]) for f in fields], [("speed", 5)])
        self.assertEqual(fields[0]["textEdit"]["range"],
                         {"start": {"line": 12, "character": 7}, "end": {"line": 12, "character": 9}})
        # Multi-word commands from the words before the caret, in the settings' case (upper by default).
        commands = complete(13, 6)
        self.assertIn("SET TEXT FONT", [c["label"] for c in commands])
        self.assertTrue(all(c["textEdit"]["range"]["start"] == {"line": 13, "character": 0} for c in commands))
        self.assertEqual({c["kind"] for c in commands}, {14})
        self.assertIn({"label": "Grow", "kind": 3}, [{k: c[k] for k in ("label", "kind")} for c in complete(14, 2)])
        # A name declared after a completion is offered by the next.
        self.client.notify("textDocument/didChange", {
            "textDocument": {"uri": self.main, "version": 3},
            "contentChanges": [{"range": {"start": end, "end": end}, "text": "FUNCTION Grind()\nENDFUNCTION\n"}]})
        self.assertLessEqual({"Grind", "Grow"}, {c["label"] for c in complete(16, 2)})

    def test_semantic_tokens_carry_the_editor_colour_classes(self):
        data = self.client.request("textDocument/semanticTokens/full",
                                   {"textDocument": {"uri": self.main}})["result"]["data"]
        types = ["keyword", "function", "type", "variable", "enumMember", "number", "comment", "string"]
        lines = MAIN.split("\n")
        tokens, line, character = [], 0, 0
        for i in range(0, len(data), 5):
            delta_line, delta_character, length, token_type, _ = data[i:i + 5]
            line += delta_line
            character = character + delta_character if delta_line == 0 else delta_character
            tokens.append((line, lines[line][character:character + length], types[token_type]))
        for expected in [(0, "TYPE", "keyword"), (4, "player", "variable"), (4, "Ship", "type"),
                         (5, "LIMIT", "enumMember"), (5, "10", "number"), (6, "DrawField", "function"),
                         (10, "count", "variable")]:
            self.assertIn(expected, tokens)

    def test_a_file_in_no_project_stands_alone(self):
        alone = uri_of(os.path.join(self.work, "src", "Alone.qxa"))
        self.client.notify("textDocument/didOpen",
                           {"textDocument": {"uri": alone, "languageId": "qubrix", "version": 1, "text": "DrawField()\n"}})
        self.assertEqual(self.client.diagnostics(alone), [])
        params = {"textDocument": {"uri": alone}, "position": {"line": 0, "character": 2}}
        self.assertIsNone(self.client.request("textDocument/definition", params)["result"])


if __name__ == "__main__":
    CLI, FIXTURES, INSTALLATION = (os.path.abspath(argument) for argument in sys.argv[1:4])
    # The server reads the keyword cache; the keywords command writes it.
    subprocess.run([CLI, "keywords", "--install", INSTALLATION], check=True, capture_output=True)
    unittest.main(argv=sys.argv[:1], verbosity=2)
