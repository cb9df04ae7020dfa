#!/bin/sh
# Unpacks a release archive into a fresh folder, as a user would, checks that it carries the
# program, its manual and its editor support (the VS Code extension, a package that holds the
# extension's client, and the Neovim configuration), and runs the program in it: the built-in run
# (its six files held to their digests), the built-in sources exported, and `check` on them; then
# every command line of the README the archive holds, as its reader would type it in the
# unpacked folder (testing/document_commands.py). The Windows archive runs in a fresh Wine
# prefix, its own, removed after; the .deb is unpacked as dpkg would lay it out, under usr/.
#
# usage: packaging/archive_test.sh ARCHIVE DIGESTS
set -eu
documents=$(realpath "$(dirname "$0")/../testing/document_commands.py")
archive=$(realpath "$1")
digests=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
case "$archive" in
  *.zip)
    cmake -E tar xf "$archive"
    top=$(ls -d scenario-compiler-*/)
    export WINEPREFIX="$work/wine-prefix" WINEDEBUG=-all
    program="wine $work/${top}scenario-compiler.exe"
    readme="$work/${top}README.txt" wine=--wine
    trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
    carried="scenario-compiler.exe README.txt scenario-compiler.html
             scenario-compiler-format.html scenario-compiler.vsix scenario_compiler.lua"
    vsix=scenario-compiler.vsix
    ;;
  *)
    case "$archive" in
      *.deb)
        # An ar archive of control.tar.* and data.tar.*, the tree dpkg installs under /.
        mkdir deb
        (cd deb && cmake -E tar xf "$archive" && mkdir tree &&
         cd tree && cmake -E tar xf ../data.tar.*)
        top=deb/tree/usr/
        ;;
      *)
        cmake -E tar xf "$archive"
        top=$(ls -d scenario-compiler-*/)
        ;;
    esac
    program="$work/${top}bin/scenario-compiler"
    readme="$work/${top}share/doc/scenario-compiler/README" wine=
    carried="bin/scenario-compiler lib/scenario-compiler/scenario-compiler-preview.so
             share/man/man1/scenario-compiler.1 share/man/man5/scenario-compiler-format.5
             share/doc/scenario-compiler/README share/doc/scenario-compiler/scenario-compiler.html
             share/scenario-compiler/scenario-compiler.vsix
             share/nvim/site/plugin/scenario_compiler.lua share/nvim/site/lua/scenario_compiler.lua"
    vsix=share/scenario-compiler/scenario-compiler.vsix
    ;;
esac
for f in $carried; do
  test -f "$top$f" || { echo "archive_test: $f is not in the archive" >&2; exit 1; }
done
python3 - "$top$vsix" <<'PY'
import sys, zipfile
names = set(zipfile.ZipFile(sys.argv[1]).namelist())
for wanted in ("extension/package.json", "extension/extension.js",
               "extension/node_modules/vscode-languageclient/node.js"):
    if wanted not in names:
        sys.exit(f"archive_test: the archive's {sys.argv[1]} lacks {wanted}")
PY
echo "archive_test: $(basename "$archive"), $(ls "$top" | tr '\n' ' ')"
mkdir run sources
# The built-in run, into its own folder (the archive's folder stays as unpacked).
$program --out run >run.log 2>&1 || { cat run.log; exit 1; }
(cd run && sha256sum -c --quiet "$digests")
$program export --out sources >/dev/null
$program check sources/Zenvro_Quarvel_linea.txt sources/Zenvro_Quarvel_2417-.txt >check.out
cat check.out
grep -q '0 errors, 0 warnings' check.out
echo "archive_test: the archive carries the editor support; the unpacked program ran, wrote the built-in scenario's files as they must be and checked its sources"
# Last, as they write into the unpacked folder as a reader's commands would.
/usr/bin/python3 "$documents" $wine "$readme@$work/$top"
echo "archive_test: every command line of the archive's README ran"
