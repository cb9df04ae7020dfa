#!/bin/sh
# Unpacks a release archive into a fresh folder, as a user would, and runs the program in it:
# the built-in run (its six files held to their digests), the built-in sources exported, and
# `check` on them; then every command line of the README the archive holds, as its reader would
# type it in the unpacked folder (testing/document_commands.py). The Windows archive runs in a
# fresh Wine prefix, its own, removed after.
#
# usage: packaging/archive_test.sh ARCHIVE DIGESTS
set -eu
documents=$(realpath "$(dirname "$0")/../testing/document_commands.py")
archive=$(realpath "$1")
digests=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cmake -E tar xf "$archive"
top=$(ls -d scenario-compiler-*/)
case "$archive" in
  *.zip)
    export WINEPREFIX="$work/wine-prefix" WINEDEBUG=-all
    program="wine $work/${top}scenario-compiler.exe"
    readme="$work/${top}README.txt" wine=--wine
    trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
    for f in scenario-compiler.exe README.txt scenario-compiler.html \
             scenario-compiler-format.html; do
      test -f "$top$f" || { echo "archive_test: $f is not in the archive" >&2; exit 1; }
    done
    ;;
  *)
    program="$work/${top}bin/scenario-compiler"
    readme="$work/${top}share/doc/scenario-compiler/README" wine=
    ;;
esac
echo "archive_test: $(basename "$archive"), $(ls "$top" | tr '\n' ' ')"
mkdir run sources
# The built-in run, into its own folder (the archive's folder stays as unpacked).
$program --out run >run.log 2>&1 || { cat run.log; exit 1; }
(cd run && sha256sum -c --quiet "$digests")
$program export --out sources >/dev/null
$program check sources/Zenvro_Quarvel_linea.txt sources/Zenvro_Quarvel_2417-.txt >check.out
cat check.out
grep -q '0 errors, 0 warnings' check.out
echo "archive_test: the unpacked program ran, wrote the built-in scenario's files as they must be and checked its sources"
# Last, as they write into the unpacked folder as a reader's commands would.
/usr/bin/python3 "$documents" $wine "$readme@$work/$top"
echo "archive_test: every command line of the archive's README ran"
