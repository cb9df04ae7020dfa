#!/bin/sh
# The compiler through ccache, set so that one cache serves every build folder and every clone
# on the machine (a CI run's fresh clone takes back what the last run compiled):
# - paths under the source folder are hashed relative to the build folder (base_dir), and the
#   build folder's own path is left out of the hash (hash_dir), so a clone elsewhere hits; the
#   debug information of such a hit names the first clone's folder;
# - the test framework's precompiled header is cached (pch_defines, time_macros), and headers
#   written during the build, as the precompiled one is, are taken by content, not by time.
# usage: ccache_launcher.sh SOURCE_DIR COMPILER ARGUMENTS...
# A setting given in the environment wins.
: "${CCACHE_BASEDIR:=$1}"
: "${CCACHE_NOHASHDIR:=1}"
: "${CCACHE_SLOPPINESS:=pch_defines,time_macros,include_file_mtime,include_file_ctime}"
export CCACHE_BASEDIR CCACHE_NOHASHDIR CCACHE_SLOPPINESS
shift
exec ccache "$@"
