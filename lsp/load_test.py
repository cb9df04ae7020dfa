#!/usr/bin/env python3
"""A load test of the language server and of check on a train file of 1,000,000 warned lines
(each a line whose first field starts no row): the server answers a hover within 200 ms while it
checks, publishes the file's diagnostics within 5 s, capped, and stays below 300 MB; check takes
under 10 s and 300 MB. Prints the figures it measured.

Usage: lsp/load_test.py EXECUTABLE [LINES]   (default 1000000)
"""
import json
import os
import queue
import resource
import subprocess
import sys
import tempfile
import threading
import time

exe = sys.argv[1]
lines = int(sys.argv[2]) if len(sys.argv) > 2 else 1000000
HOVER_MS, PUBLISH_S, CHECK_S, PEAK_MB = 200, 5, 10, 300

folder = tempfile.mkdtemp()
line_path = os.path.join(folder, "Carico_linea.txt")
train_path = os.path.join(folder, "Carico_1-.txt")
line_text = "[generale]\r\nlunghezza percorso, 10000\r\n[pendenze]\r\npendenza, 0, 0\r\n[fine]\r\n"
train_text = ("[generale]\r\nvelocita, 0, 100\r\naderenza, 0, 100\r\n" + "q, 1\r\n" * lines +
              "[fine]\r\n")
for path, text in ((line_path, line_text), (train_path, train_text)):
    with open(path, "w", newline="") as f:
        f.write(text)
failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED: " + what)


# check on the file, with its time and peak memory.
start = time.monotonic()
check = subprocess.Popen([exe, "check", line_path, train_path], stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE)
out, err = check.communicate(timeout=120)
check_s = time.monotonic() - start
# The children's peak: check is the only child so far.
check_mb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
print(f"check: {check_s:.2f} s, peak {check_mb:.0f} MB, {len(err)} bytes of diagnostics")
print("  " + out.decode().strip())
expect(f"{lines} warnings" in out.decode(), "check's summary counts every warning")
expect(f"and {lines - 100:,} more unknown-row warnings".encode() in err,
       "check tells the first 100 unknown-row warnings and counts the rest")
expect(check_s < CHECK_S, f"check within {CHECK_S} s")
expect(check_mb < PEAK_MB, f"check below {PEAK_MB} MB")

# The language server with the train file open as a buffer.
server = subprocess.Popen([exe, "lsp"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
received = queue.Queue()


def read_messages():
    while True:
        length = None
        while True:
            header = server.stdout.readline()
            if not header:
                return
            header = header.strip()
            if not header:
                break
            name, value = header.split(b":", 1)
            if name.lower() == b"content-length":
                length = int(value)
        received.put((time.monotonic(), json.loads(server.stdout.read(length))))


threading.Thread(target=read_messages, daemon=True).start()


def send(message):
    body = json.dumps(message).encode()
    server.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
    server.stdin.flush()


def wait_for(test, seconds):
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        try:
            at, m = received.get(timeout=max(0.0, until - time.monotonic()))
        except queue.Empty:
            break
        if test(m):
            return at, m
    return None, None


def peak_mb():
    with open(f"/proc/{server.pid}/status") as f:
        for row in f:
            if row.startswith("VmHWM:"):
                return int(row.split()[1]) / 1024
    return 0


uri = "file://" + train_path
send({"jsonrpc": "2.0", "id": 1, "method": "initialize", "params": {"capabilities": {}}})
wait_for(lambda m: m.get("id") == 1, 10)
opened = time.monotonic()
send({"jsonrpc": "2.0", "method": "textDocument/didOpen", "params": {"textDocument": {
    "uri": uri, "languageId": "x", "version": 1, "text": train_text}}})
# The first hover waits for the buffer's reading (its JSON, the Windows-1252 bytes, the rows),
# which the check needs too: its time is told, not bounded. Once it is answered the check runs.
asked = time.monotonic()
send({"jsonrpc": "2.0", "id": 2, "method": "textDocument/hover", "params": {
    "textDocument": {"uri": uri}, "position": {"line": 1, "character": 2}}})
at, _ = wait_for(lambda m: m.get("id") == 2, 30)
print(f"first hover, after the buffer is read: {(at - asked) * 1000 if at else float('inf'):.1f} ms")
hovers = []
published = None
for n in range(3, 8):
    # A hover now and then while the check runs: each is answered in time.
    asked = time.monotonic()
    send({"jsonrpc": "2.0", "id": n, "method": "textDocument/hover", "params": {
        "textDocument": {"uri": uri}, "position": {"line": 1, "character": 2}}})
    at = None
    while at is None:
        at, m = wait_for(lambda m, n=n: m.get("id") == n or
                         m.get("method") == "textDocument/publishDiagnostics", 30)
        if m is None:
            break
        if m.get("method") == "textDocument/publishDiagnostics":
            if m["params"]["uri"] == uri:
                published = (at, m["params"]["diagnostics"])
            at = None
    hovers.append((at - asked) * 1000 if at else float("inf"))
    time.sleep(0.2)
if published is None:
    at, m = wait_for(lambda m: m.get("method") == "textDocument/publishDiagnostics" and
                     m["params"]["uri"] == uri, 30)
    if m:
        published = (at, m["params"]["diagnostics"])
print("hovers while the check runs answered in " + ", ".join(f"{h:.1f}" for h in hovers) + " ms")
expect(max(hovers) < HOVER_MS, f"every hover within {HOVER_MS} ms")
expect(published is not None, "diagnostics published")
if published:
    at, told = published
    print(f"diagnostics published {at - opened:.2f} s after the open: {len(told)} of them, "
          f"the last: {told[-1]['message'] if told else ''}")
    expect(at - opened < PUBLISH_S, f"diagnostics within {PUBLISH_S} s")
    expect(len(told) <= 1001 and any("more unknown-row warnings" in d["message"] for d in told),
           "the diagnostics published are capped and count the rest")
peak = peak_mb()
print(f"server peak {peak:.0f} MB")
expect(peak < PEAK_MB, f"server below {PEAK_MB} MB")
send({"jsonrpc": "2.0", "id": 99, "method": "shutdown"})
wait_for(lambda m: m.get("id") == 99, 30)
send({"jsonrpc": "2.0", "method": "exit"})
server.wait(timeout=30)
sys.exit(1 if failures else 0)
