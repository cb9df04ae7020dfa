#!/usr/bin/env python3
"""The language server's latency, as the client reads it from the server's standard output, on
the built-in scenario and on a long train file (12,000 rows on a 1,000 km route):

- hover: from the request on a row's keyword to its answer;
- diagnostics: from a didChange of the train file (a row's keyword broken and mended in turn, so
  every check differs from the one before) to the publishDiagnostics of that file;
- a burst: ten didChanges sent at once, to the publication of the last version.

Usage: bench/lsp_latency.py [EXECUTABLE] [CHANGES]   (default build/default/scenario-compiler, 200)
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

exe = sys.argv[1] if len(sys.argv) > 1 else "build/default/scenario-compiler"
changes = int(sys.argv[2]) if len(sys.argv) > 2 else 200


def long_route(folder):
    """A 1,000 km route and a train file of 12,000 rows: a signal, a speed and an adhesion row
    every 250 m."""
    line = "[generale]\r\nlunghezza percorso, 1000000\r\n[pendenze]\r\npendenza, 0, 0\r\n[fine]\r\n"
    rows = ["[generale]", "numero vetture, 8", "velocita, 0, 100", "aderenza, 0, 100"]
    for i in range(4000):
        x = 1000 + i * 250
        rows += [f"segnale,    {x}, 2, 4, 0, 0, 0, 0, 0,0,0, 0", f"velocita, {x + 100}, 100",
                 f"aderenza, {x + 150}, 100"]
    rows.append("[fine]")
    paths = {"line": os.path.join(folder, "Lungo_linea.txt"),
             "train": os.path.join(folder, "Lungo_1-.txt")}
    for kind, text in (("line", line), ("train", "\r\n".join(rows) + "\r\n")):
        with open(paths[kind], "w", newline="") as f:
            f.write(text)
    # Broken and mended in turn: the signal at 500 km.
    return paths, ("segnale,    501000", "segnal,    501000")


def builtin(folder):
    subprocess.run([exe, "export", "--out", folder], check=True, stdout=subprocess.DEVNULL)
    paths = {kind: os.path.join(folder, name) for kind, name in
             (("line", "Zenvro_Quarvel_linea.txt"), ("train", "Zenvro_Quarvel_2417-.txt"))}
    return paths, ("segnale,    4150", "segnal,    4150")


def measure(name, paths, mend_break):
    server = subprocess.Popen([exe, "lsp"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)

    def send(message):
        body = json.dumps(message).encode()
        server.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        server.stdin.flush()

    def receive():
        length = None
        while True:
            line = server.stdout.readline().strip()
            if not line:
                break
            key, value = line.split(b":", 1)
            if key.lower() == b"content-length":
                length = int(value)
        return json.loads(server.stdout.read(length))

    def diagnostics_of(uri):
        while True:
            m = receive()
            if m.get("method") == "textDocument/publishDiagnostics" and m["params"]["uri"] == uri:
                return m["params"]["diagnostics"]

    send({"jsonrpc": "2.0", "id": 1, "method": "initialize", "params": {"capabilities": {}}})
    receive()
    texts = {kind: open(path, encoding="cp1252", newline="").read() for kind, path in paths.items()}
    uri = "file://" + paths["train"]
    for kind in ("line", "train"):
        send({"jsonrpc": "2.0", "method": "textDocument/didOpen", "params": {"textDocument": {
            "uri": "file://" + paths[kind], "languageId": "x", "version": 1, "text": texts[kind]}}})
        diagnostics_of("file://" + paths[kind])
    good, bad = mend_break
    broken = texts["train"].replace(good, bad)
    assert broken != texts["train"]
    # The last signal row: a hover on its keyword.
    lines = texts["train"].rstrip("\r\n").split("\r\n")
    hover_line = max(i for i, row in enumerate(lines) if row.startswith("segnale"))

    version = 1
    hovers, checks = [], []
    told = {}
    for n in range(changes):
        start = time.perf_counter()
        send({"jsonrpc": "2.0", "id": 100 + n, "method": "textDocument/hover", "params": {
            "textDocument": {"uri": uri}, "position": {"line": hover_line, "character": 2}}})
        while receive().get("id") != 100 + n:
            pass
        hovers.append((time.perf_counter() - start) * 1000)

        version += 1
        text = broken if version % 2 == 0 else texts["train"]
        start = time.perf_counter()
        send({"jsonrpc": "2.0", "method": "textDocument/didChange", "params": {
            "textDocument": {"uri": uri, "version": version}, "contentChanges": [{"text": text}]}})
        told[version % 2] = len(diagnostics_of(uri))
        checks.append((time.perf_counter() - start) * 1000)
    assert told[0] == told[1] + 1, told

    # Ten changes at once, ending broken: the time until the publication of the last.
    bursts = []
    for _ in range(5):
        start = time.perf_counter()
        for k in range(10):
            version += 1
            text = broken if k == 9 else texts["train"]
            send({"jsonrpc": "2.0", "method": "textDocument/didChange", "params": {
                "textDocument": {"uri": uri, "version": version}, "contentChanges": [{"text": text}]}})
        while len(diagnostics_of(uri)) != told[0]:
            pass
        bursts.append((time.perf_counter() - start) * 1000)
        version += 1
        send({"jsonrpc": "2.0", "method": "textDocument/didChange", "params": {
            "textDocument": {"uri": uri, "version": version}, "contentChanges": [{"text": texts["train"]}]}})
        while len(diagnostics_of(uri)) != told[1]:
            pass
    send({"jsonrpc": "2.0", "id": 2, "method": "shutdown"})
    while receive().get("id") != 2:
        pass
    send({"jsonrpc": "2.0", "method": "exit"})
    server.wait()

    def figures(times):
        times = sorted(times)
        return (f"median {statistics.median(times):.2f} ms, 90th percentile "
                f"{times[int(len(times) * 0.9)]:.2f} ms, worst {times[-1]:.2f} ms")
    rows = texts["train"].count("\n")
    print(f"{name} ({rows} lines in the train file), {changes} of each:")
    print(f"  hover:       {figures(hovers)}")
    print(f"  diagnostics: {figures(checks)}")
    print(f"  ten changes at once, to the last one's diagnostics: {figures(bursts)}")


with tempfile.TemporaryDirectory() as folder:
    for name, make in (("builtin", builtin), ("long", long_route)):
        os.mkdir(os.path.join(folder, name))
        measure(name, *make(os.path.join(folder, name)))
