#!/usr/bin/env python3
"""Runs every command line that a document shows, as its reader would type it.

The lines are read from the documents themselves, so a document edited later is tested as it
then reads:
- a Markdown file (README.md): every line of a ```sh block (a trailing backslash and a
  for ... done loop join lines into one), and every "$ "-line of an unmarked block, which shows
  a command with what it prints;
- a text file (the archives' READMEs): every line of an example block, a block of lines
  indented by two spaces after a blank line, each "COMMAND   what it does" with the
  description indented deeper on the lines after;
- the manual (--manual): every example of `help COMMAND`, the manual page's source: an entry of
  an indented two-column block that is neither an option (--out DIR) nor a name (a kind of
  warning).

Each line is run in one session folder, in document order, so that the files a line makes
are there for the lines after it; it must end with status 0. `serve` is started, held until it
prints its address, then ended with Ctrl-C (SIGINT; under Wine the process is ended); `lsp` is
given an initialize, a shutdown and an exit on its standard input. A line whose commands are the set-up and
the build (./setup.sh, cmake --preset, --build, --workflow, cmake/wine_ready.sh) is CI's own:
its program part alone is run here, and with --ci the README's test commands (the lines that run
a workflow) must be what .ci/run runs. A line that cannot be run in a test is listed in NOT_RUN
with the reason; any other line that fails fails the test, named by document, line and command.

usage:
  document_commands.py [--build DIR] [--ci FILE] [--manual PROGRAM] [--wine] DOCUMENT[@FOLDER]...
  --build DIR       the build tree the documents' build/default stands for
  --ci FILE         check that FILE (.ci/run) runs the README's test commands as written
  --manual PROGRAM  run the examples of PROGRAM's manual too
  --wine            the documents are the Windows archive's: their lines run under Wine,
                    split as the Command Prompt splits them
  FOLDER            where the document's lines run, ~ the session's home (default: the
                    session's own folder, which holds build/default)
"""

import os
import re
import select
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Lines no test runs, each with why: the pattern is matched against the whole command.
NOT_RUN = [
    (r"code --install-extension \S+\.vsix",
     "the editor's own command, installing into a VS Code the build machine has not; "
     "vscode_vsix packages the extension and vscode_grammar tests its grammar"),
    (r"~/\.config/nvim/lua/scenario_compiler\.lua",
     "a place to copy the Neovim configuration to, not a command"),
    (r"vim\.g\.\w+ = .*",
     "a setting in Neovim's init.lua; lsp_neovim and the install test run Neovim with it"),
    (r"require\('scenario_compiler'\)",
     "a line of Neovim's init.lua; lsp_neovim runs that configuration in Neovim"),
    (r"bench/\S+\.(py|sh)( .*)?|build/default/bench/scenario_bench( .*)?|for b in .*; done",
     "a measurement: minutes on a quiet machine, of the benchmarks' own build; not a test"),
]

# What a placeholder of a document stands for: paths in the session folder, where the built-in
# sources are exported before a document that names them.
PLACEHOLDERS = {
    "LINE_FILE": "sources/Zenvro_Quarvel_linea.txt",
    "TRAIN_FILE": "sources/Zenvro_Quarvel_2417-.txt",
    "FOLDER": "sources",
    "COMMAND": "compile",
}

SETUP = re.compile(r"\./setup\.sh|cmake/wine_ready\.sh|cmake --(preset|build|workflow)\b")
PROGRAM = re.compile(r"(\S*/)?scenario-compiler(\.exe)?$")
TIMEOUT = 120  # seconds a line may take


# ---- reading the documents


def markdown_lines(text):
    """(line number, command) of every command line of a Markdown document."""
    out = []
    fence = None  # the open block's language, "" for an unmarked one
    pending, first, joiner = "", 0, ""
    for number, line in enumerate(text.splitlines(), 1):
        if line.startswith("```"):
            fence = None if fence is not None else line[3:].strip()
            continue
        if fence == "sh":
            line = line.strip()
            if not pending:
                if not line or line.startswith("#"):
                    continue
                first = number
            pending += joiner + line
            if pending.endswith("\\"):  # continued on the next line
                pending, joiner = pending[:-1].rstrip(), " "
            elif pending.startswith(("for ", "while ")) and not pending.endswith("done"):
                joiner = " " if pending.endswith("do") else "; "  # a loop's body, to its done
            else:
                out.append((first, pending))
                pending, joiner = "", ""
        elif fence == "" and line.startswith("$ "):
            out.append((number, line[2:].strip()))
    return out


def example_lines(text):
    """(line number, command) of every line of the example blocks of a text document."""
    out = []
    after_blank, in_block = True, False
    for number, line in enumerate(text.splitlines(), 1):
        if not line.strip():
            after_blank, in_block = True, False
            continue
        if line.startswith("  ") and (in_block or after_blank):
            in_block = True
            if not line.startswith("   "):
                out.append((number, re.split(r"\s{2,}", line.strip())[0]))
        after_blank = False
    return out


def manual_examples(program, env):
    """(command, line number, example) of every example in the commands' help: an entry of a
    two-column block (a line indented by two spaces, its term ending at two spaces, as the
    manual page reads it) that is no option and no name."""
    listing = subprocess.run(program + ["help"], capture_output=True, text=True, env=env, check=True)
    names = re.findall(r"^  (\S+) ", listing.stdout.split("commands:\n", 1)[1].split("\n\n")[0],
                       re.M)
    out = []
    for name in names:
        help_text = subprocess.run(program + ["help", name], capture_output=True, text=True,
                                   env=env, check=True).stdout
        for number, line in enumerate(help_text.splitlines(), 1):
            if re.match(r"  \S", line):
                term = re.split(r"\s{2,}", line.strip())[0]
                if not term.startswith("-") and not re.fullmatch(r"[a-z][a-z0-9-]*", term):
                    out.append((name, number, term))
    return out


def test_commands(readme, ci):
    """The README's test commands (a set-up line that runs a workflow) not run by `ci` as
    written: each of its parts must stand in `ci`, in order, as a command of its own (the
    command may add options, as -DSC_WERROR=ON)."""
    run = []
    for line in ci.replace("\\\n", " ").splitlines():
        line = re.sub(r"(^|\s)#.*$", "", line)
        line = re.sub(r"\s\d?>&?\s*\S+", "", line)  # redirections
        if line.strip():
            run.append(shlex.split(line))
    problems = []
    for number, command in markdown_lines(readme):
        if "cmake --workflow" not in command:
            continue
        at = 0
        for part in (p.strip() for p in command.split("&&")):
            words = shlex.split(part)
            found = next((i for i in range(at, len(run)) if contains(run[i], words)), None)
            if found is None:
                problems.append((number, command, f"'{part}' is not run by .ci/run (in this order)"))
                break
            at = found + 1
        else:
            print(f"README.md:{number}: {command}: run by .ci/run")
    return problems


def contains(words, part):
    """Whether `part` stands in `words` (a wrapper before it, options after it)."""
    return any(words[i:i + len(part)] == part for i in range(len(words)))


# ---- running them


def not_run_reason(command):
    command = re.sub(r"\s+#.*$", "", command)  # a comment after the command
    for pattern, reason in NOT_RUN:
        if re.fullmatch(pattern, command):
            return reason
    return None


def with_placeholders(command, windows):
    for name, value in PLACEHOLDERS.items():
        value = value.replace("/", "\\") if windows else value
        command = re.sub(rf"\b{name}\b", lambda _: value, command)
    return command


def cmd_words(command):
    """The words of a command line as the Command Prompt gives them to a program: split at
    spaces, "..." held together, backslashes kept."""
    return [w.replace('"', "") for w in re.findall(r'(?:[^\s"]|"[^"]*")+', command)]


class Session:
    def __init__(self, folder, build, wine):
        self.wine = wine
        self.home = os.path.join(folder, "home")
        os.makedirs(self.home)
        self.env = dict(os.environ, HOME=self.home, MANPAGER="cat", PAGER="cat",
                        PATH=os.path.join(self.home, ".local", "bin") + os.pathsep + os.environ["PATH"])
        if build:
            self.mirror(os.path.abspath(build), os.path.join(folder, "build", "default"))

    @staticmethod
    def mirror(build, where):
        """build/default as the documents mean it: the build tree, but the program a copy of
        its own, so that the built-in run writes beside the copy and never into the tree."""
        os.makedirs(where)
        for name in os.listdir(build):
            if name.startswith("Zenvro_Quarvel"):
                continue  # a built-in run's files left in the tree
            if name == "scenario-compiler":
                shutil.copy2(os.path.join(build, name), os.path.join(where, name))
            else:
                os.symlink(os.path.join(build, name), os.path.join(where, name))

    def argv(self, command, cwd):
        """The process to start for `command`, and the command's own words."""
        if self.wine:
            words = cmd_words(command)
            if PROGRAM.fullmatch(words[0]):
                return ["wine", os.path.join(cwd, words[0])] + words[1:], words
            return ["wine", "cmd", "/c", command], words  # the Command Prompt's own (mkdir, cd)
        words = shlex.split(command, comments=True)
        return ["bash", "-c", command], words

    def run(self, command, cwd):
        """None when `command` did as it should, else what went wrong."""
        argv, words = self.argv(command, cwd)
        program_at = next((i for i, w in enumerate(words) if PROGRAM.fullmatch(w)), None)
        subcommand = words[program_at + 1] if program_at is not None and program_at + 1 < len(words) else ""
        if subcommand == "serve":
            return self.serve(argv, cwd)
        if subcommand == "lsp":
            return self.lsp(argv, cwd)
        try:
            done = subprocess.run(argv, cwd=cwd, env=self.env, stdin=subprocess.DEVNULL,
                                  capture_output=True, timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            return f"still running after {TIMEOUT} s"
        if done.returncode != 0:
            return f"status {done.returncode}\n{tail(done.stdout + done.stderr)}"
        return None

    def serve(self, argv, cwd):
        process = subprocess.Popen(argv, cwd=cwd, env=self.env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                   start_new_session=True)
        printed, deadline = b"", time.monotonic() + 60
        while b"http://" not in printed and process.poll() is None and time.monotonic() < deadline:
            if select.select([process.stdout], [], [], 0.2)[0]:
                printed += os.read(process.stdout.fileno(), 65536)
        if b"http://" not in printed:
            end_group(process, signal.SIGKILL)
            return f"printed no address to open (status {process.poll()})\n{tail(printed)}"
        if self.wine:  # no Ctrl-C can be given through Wine from here: ended, as a closed window
            end_group(process, signal.SIGKILL)
            return None
        end_group(process, signal.SIGINT)
        try:
            status = process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            end_group(process, signal.SIGKILL)
            return "Ctrl-C did not end it within 10 s"
        printed += process.stdout.read()
        return None if status == 0 else f"status {status} after Ctrl-C\n{tail(printed)}"

    def lsp(self, argv, cwd):
        messages = b""
        for body in (b'{"jsonrpc":"2.0","id":1,"method":"initialize",'
                     b'"params":{"processId":null,"rootUri":null,"capabilities":{}}}',
                     b'{"jsonrpc":"2.0","method":"initialized","params":{}}',
                     b'{"jsonrpc":"2.0","id":2,"method":"shutdown"}',
                     b'{"jsonrpc":"2.0","method":"exit"}'):
            messages += b"Content-Length: %d\r\n\r\n%s" % (len(body), body)
        try:
            done = subprocess.run(argv, cwd=cwd, env=self.env, input=messages, capture_output=True,
                                  timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            return "did not end at the client's exit"
        return None if done.returncode == 0 else f"status {done.returncode}\n{tail(done.stdout + done.stderr)}"


def end_group(process, sig):
    try:
        os.killpg(process.pid, sig)
    except ProcessLookupError:
        pass
    if sig == signal.SIGKILL:
        process.wait()


def tail(output, lines=12):
    text = output.decode("utf-8", "replace") if isinstance(output, bytes) else output
    return "\n".join("    " + l for l in text.rstrip().splitlines()[-lines:])


def run_document(session, name, lines, cwd, failures):
    prepared = False
    for number, command in lines:
        where = f"{name}:{number}: {command}"
        reason = not_run_reason(command)
        if reason:
            print(f"{where}: not run: {reason}")
            continue
        parts = [p.strip() for p in command.split("&&")]
        if any(SETUP.match(p) for p in parts):  # the set-up and the build are CI's
            parts = [p for p in parts if not SETUP.match(p)]
            if not parts:
                print(f"{where}: set-up and build, CI's own (.ci/run)")
                continue
        command = " && ".join(parts)
        if not prepared and re.search(r"\b(LINE_FILE|TRAIN_FILE)\b", command):
            prepared = True
            os.makedirs(os.path.join(cwd, PLACEHOLDERS["FOLDER"]), exist_ok=True)
            failure = session.run(with_placeholders("PROGRAM export --out FOLDER", session.wine)
                                  .replace("PROGRAM", program_word(command)), cwd)
            if failure:
                failures.append(f"{name}: the sources for its placeholders could not be made: {failure}")
        actual = with_placeholders(command, session.wine)
        failure = session.run(actual, cwd)
        shown = "" if actual == command else f" (run as: {actual})"
        if failure:
            failures.append(f"{where}{shown}: {failure}")
            print(f"{where}: FAILED")
        else:
            print(f"{where}: ran")


def program_word(command):
    return next(w for w in command.split() if PROGRAM.fullmatch(w))


def main(args):
    build = ci = None
    manual, wine = None, False
    documents = []
    while args:
        arg = args.pop(0)
        if arg == "--build":
            build = args.pop(0)
        elif arg == "--ci":
            ci = args.pop(0)
        elif arg == "--manual":
            manual = args.pop(0)
        elif arg == "--wine":
            wine = True
        else:
            documents.append(arg)
    failures = []
    with tempfile.TemporaryDirectory(prefix="sc-documents-") as folder:
        session = Session(folder, build, wine)
        for document in documents:
            path, _, cwd = document.partition("@")
            name = os.path.basename(path)
            with open(path, encoding="utf-8", newline="") as f:
                text = f.read().replace("\r\n", "\n")
            if ci and path.endswith(".md"):
                with open(ci, encoding="utf-8") as f:
                    for number, command, problem in test_commands(text, f.read()):
                        failures.append(f"{name}:{number}: {command}: {problem}")
            lines = markdown_lines(text) if path.endswith(".md") else example_lines(text)
            if not lines:
                failures.append(f"{name}: no command line found in it")
            cwd = cwd.replace("~", session.home, 1) if cwd else folder
            if not os.path.isdir(cwd):
                failures.append(f"{name}: the folder its lines run in, {cwd}, is not there")
                continue
            run_document(session, name, lines, cwd, failures)
        if manual:
            for command, number, example in manual_examples([manual], session.env):
                run_document(session, f"scenario-compiler help {command}", [(number, example)],
                             folder, failures)
    for failure in failures:
        print(f"FAILED: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
