#!/usr/bin/env python3
"""The language server's speed and memory on generated projects, beside `ordwell-cli check`.

- first diagnostics of a project of 50 files of 20,000 lines (1,000,000 lines), from the opening of
  its main file to the diagnostics of the main file and to those of every file with errors, against
  `ordwell-cli check` over the same files (medians of seven runs each, taking turns);
- diagnostics after a one-character change in a file of 100,000 lines (median of ten changes);
- completion in the large project (median of twenty requests);
- resident memory of the server with the large project open and analysed and after a file's symbols and
  colours, against its source size.

usage: bench/lsp_bench.py [BUILD-FOLDER]   (default: build/, with the targets ordwell-cli and ordwell_corpus)
"""
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

root = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(root / "tests" / "cli"))
from lsp_client import Client  # noqa: E402

build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else root / "build")
cli = str(build / "bin" / "ordwell-cli")
corpus = str(build / "bin" / "ordwell_corpus")


def project(folder, files, lines):
    subprocess.run([corpus, folder, str(files), str(lines)], check=True)
    with open(os.path.join(folder, "Bench.qxpro"), "w") as out:
        out.write("project name=Bench\nmain=module0.qxa\n")
        for i in range(1, files):
            out.write(f"include{i}=module{i}.qxa\n")
    return [os.path.join(folder, f"module{i}.qxa") for i in range(files)]


def open_file(client, path):
    uri = pathlib.Path(path).as_uri()
    text = pathlib.Path(path).read_bytes().decode("cp1252")
    client.notify("textDocument/didOpen", {"textDocument": {"uri": uri, "languageId": "qubrix", "version": 1,
                                                            "text": text}})
    return uri, text


def median_ms(samples):
    return statistics.median(samples) * 1000


def main():
    with tempfile.TemporaryDirectory() as work:
        files = project(os.path.join(work, "large"), 50, 20000)
        size = sum(os.path.getsize(f) for f in files)

        # check and the server take turns, so that a machine busy with other work weighs on both alike.
        check, first, whole, completion, rss = [], [], [], [], 0
        for run in range(7):
            start = time.perf_counter()
            report = subprocess.run([cli, "check", *files], stdout=subprocess.PIPE).stdout.decode()
            check.append(time.perf_counter() - start)
            with_errors = {pathlib.Path(line.split(":")[0]).as_uri() for line in report.splitlines()}

            client = Client(cli)
            client.initialize(["utf-16"])
            start = time.perf_counter()
            uri, text = open_file(client, files[0])
            client.diagnostics(uri)
            first.append(time.perf_counter() - start)
            for other in with_errors - {uri}:
                client.diagnostics(other)
            whole.append(time.perf_counter() - start)
            if run == 0:
                line = text.count("\n") - 2
                position = {"textDocument": {"uri": uri}, "position": {"line": line, "character": 2}}
                # The first request records every file's items; the memory counts with them and with
                # the largest answers (a whole file's symbols and colours).
                client.request("textDocument/completion", position)
                client.request("textDocument/documentSymbol", {"textDocument": {"uri": uri}})
                client.request("textDocument/semanticTokens/full", {"textDocument": {"uri": uri}})
                rss = int(next(line.split()[1] for line in open(f"/proc/{client.proc.pid}/status")
                               if line.startswith("VmRSS:"))) * 1024
                for _ in range(20):
                    start = time.perf_counter()
                    client.request("textDocument/completion", position)
                    completion.append(time.perf_counter() - start)
            client.close()

        project(os.path.join(work, "one"), 1, 100000)
        client = Client(cli)
        client.initialize(["utf-16"])
        uri, _ = open_file(client, os.path.join(work, "one", "module0.qxa"))
        client.diagnostics(uri)
        change = []
        for version in range(2, 12):
            start = time.perf_counter()
            client.notify("textDocument/didChange", {
                "textDocument": {"uri": uri, "version": version},
                "contentChanges": [{"range": {"start": {"line": 50000, "character": 0},
                                              "end": {"line": 50000, "character": 0}}, "text": " "}]})
            client.diagnostics(uri)
            change.append(time.perf_counter() - start)
        client.close()

    print(f"project of 1,000,000 lines in 50 files, {size / 1e6:.1f} MB")
    print(f"  ordwell-cli check over its files:     {median_ms(check):8.1f} ms")
    print(f"  lsp, open to its file's diagnostics:  {median_ms(first):8.1f} ms "
          f"({median_ms(first) / median_ms(check):.2f} x check)")
    print(f"  lsp, open to all files' diagnostics:  {median_ms(whole):8.1f} ms "
          f"({median_ms(whole) / median_ms(check):.2f} x check)")
    print(f"  lsp, completion:                      {median_ms(completion):8.1f} ms")
    print(f"  lsp, resident memory:                 {rss / 1e6:8.1f} MB ({rss / size:.2f} x the source)")
    print("file of 100,000 lines")
    print(f"  lsp, one-character change to diagnostics: {median_ms(change):8.1f} ms")


if __name__ == "__main__":
    main()
