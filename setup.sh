#!/bin/sh
# Installs the Debian packages that building and running the program need, when any is missing:
#   ./setup.sh           the compiler, CMake, Ninja and the JSON and OSM libraries the program is
#                        built with
#   ./setup.sh --tests   that, and every tool the tests run or drive: the test and benchmark
#                        frameworks, clang and its sanitizer runtime (the fuzzers), the compiler
#                        cache, the manual's tools, a browser and its driver (the page), Neovim (the
#                        language server in an editor), Node.js with the editor extension's npm
#                        packages (editors/vscode/package-lock.json), the Windows cross compiler
#                        and Wine (the Windows build and its tests)
set -e
cd "$(dirname "$0")"
tests=no
for arg in "$@"; do
  case "$arg" in
    --tests) tests=yes ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "setup: unknown option $arg (--tests installs the test tools too)" >&2; exit 2 ;;
  esac
done

# The program: a C++20 compiler, CMake and Ninja, and the header-only JSON library; import's
# OpenStreetMap XML and PBF through the OSM library (header-only, with protozero, zlib, expat).
packages="g++ cmake ninja-build nlohmann-json3-dev"
packages="$packages libosmium2-dev libprotozero-dev zlib1g-dev libexpat1-dev"
if [ "$tests" = yes ]; then
  # The test and benchmark frameworks; the compiler cache that .ci/run keeps between runs.
  packages="$packages libgtest-dev libgmock-dev libbenchmark-dev ccache"
  # The fuzzers (libFuzzer is clang's) and the sanitizers' runtime for clang.
  packages="$packages clang libclang-rt-14-dev"
  # The manual pages read and checked (man, groff, mandoc), the picture checked as XML.
  packages="$packages man-db groff-base mandoc libxml2-utils"
  # The page in a real browser, the language server in a real editor.
  packages="$packages python3 chromium chromium-driver python3-selenium neovim"
  # The Windows build: the cross compiler (its posix thread model, for std::thread) and Wine,
  # which runs the program and its tests; GoogleTest is cross-built from googletest's sources.
  packages="$packages g++-mingw-w64-x86-64-posix wine wine64 googletest"
  # import's PBF fixtures, made from its XML ones by osmium in the build; zlib for the Windows
  # build's PBF reading.
  packages="$packages osmium-tool libz-mingw-w64-dev"
  # Node.js and npm from Debian, unless the machine has them already (another build of Node.js
  # brings its own npm, which Debian's npm package would conflict with).
  command -v node >/dev/null 2>&1 || packages="$packages nodejs"
  command -v npm >/dev/null 2>&1 || packages="$packages npm"
fi

missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "setup: installing$missing" >&2
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; else sudo=; fi
  $sudo apt-get update -qq
  # The program's own set is taken without the packages Debian merely recommends: nothing of
  # theirs is needed to build it, and they would double the download.
  lean=; [ "$tests" = yes ] || lean=--no-install-recommends
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $lean $missing
fi
[ "$tests" = yes ] || exit 0

# The extension's packaging tool, grammar test runner and language client, as the lock file pins
# them; a copy of the lock file beside them says they were installed from it.
vscode=editors/vscode
if ! cmp -s "$vscode/package-lock.json" "$vscode/node_modules/.installed-lock" 2>/dev/null; then
  echo "setup: installing the npm packages of $vscode" >&2
  (cd "$vscode" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$vscode/package-lock.json" "$vscode/node_modules/.installed-lock"
fi
