#!/bin/sh
# Reads back the extension's package that the build made with the registry's packaging tool (vsce,
# installed by setup.sh into node_modules/; cmake/editors.cmake packages it with `all`), and checks
# that it holds the client, the grammar and the language client library it loads, and that its
# client is the extension.js of this tree. Usage: vsix_test.sh PACKAGE.vsix
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
node --check "$here/extension.js"
if [ ! -f "$1" ]; then
  echo "vsix_test: no $1: the build packages the extension only where node, npm and" \
       "$here/node_modules/.bin/vsce were there when it was configured (./setup.sh --tests installs them)" >&2
  exit 1
fi
python3 - "$1" "$here" <<'PY'
import json, sys, zipfile
package = zipfile.ZipFile(sys.argv[1])
names = set(package.namelist())
for wanted in ("extension/extension.js", "extension/package.json",
               "extension/syntaxes/scenario.tmLanguage.json",
               "extension/node_modules/vscode-languageclient/node.js"):
    if wanted not in names:
        sys.exit(f"{sys.argv[1]} lacks {wanted}")
for mine in ("extension.js", "syntaxes/scenario.tmLanguage.json", "flags-language.json"):
    if package.read("extension/" + mine) != open(f"{sys.argv[2]}/{mine}", "rb").read():
        sys.exit(f"{sys.argv[1]}: its {mine} is not the tree's (an old package?)")
if any(n.startswith("extension/test/") for n in names):
    sys.exit(f"{sys.argv[1]} holds the tests")
manifest = json.loads(package.read("extension/package.json"))
patterns = [p for l in manifest["contributes"]["languages"] for p in l.get("filenamePatterns", []) + l.get("filenames", [])]
# The folder's settings, the file every face of the check reads, are a language of their own and
# a command opens them.
if "scenario-compiler.flags" not in [f for l in manifest["contributes"]["languages"]
                                     for f in l.get("filenames", [])]:
    sys.exit(f"{sys.argv[1]}: scenario-compiler.flags is no language of the extension")
if "scenarioCompiler.openSettings" not in [c["command"] for c in manifest["contributes"]["commands"]]:
    sys.exit(f"{sys.argv[1]}: no command opens the folder's settings")
if "scenarioCompiler.openSettings" not in package.read("extension/extension.js").decode():
    sys.exit(f"{sys.argv[1]}: the client does not register the settings command")
# The editor opens and saves both sources in the code page the compiler reads: what the author
# sees is what is compiled.
for language in manifest["contributes"]["languages"]:
    if language["id"] == "scenario-flags":
        continue
    settings = manifest["contributes"].get("configurationDefaults", {}).get(f"[{language['id']}]", {})
    if settings.get("files.encoding") != "windows1252" or settings.get("files.autoGuessEncoding"):
        sys.exit(f"{sys.argv[1]}: {language['id']} is not opened and saved as Windows-1252: {settings}")
print(f"{sys.argv[1]}: {len(names)} files; the sources it knows: {', '.join(patterns)}")
PY
