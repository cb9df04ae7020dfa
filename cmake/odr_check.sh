#!/bin/sh
# odr_check.sh NM LIBRARY...: fails, naming them, on functions and variables of external linkage
# defined in more than one object of the libraries: two strong definitions, or a strong one and
# an inline (weak) one of the same name. The linker takes one of them without a word, and which
# one a caller gets can depend on what the compiler inlined. An optimised build inlines most
# inline functions away; the unoptimised build (the sanitizers') keeps them, and sees more.
nm_tool=$1
shift
clashes=$("$nm_tool" -A --defined-only "$@" | awk '
  # "libx.a:y.cc.o:0000000000000420 T symbol"
  {
    split($1, place, ":")
    object = place[1] ":" place[2]
    if ($2 ~ /^[TDBR]$/) { strong[$3]++; at[$3] = at[$3] " " object }
    else if ($2 ~ /^[WV]$/) { weak[$3] = weak[$3] " " object }
  }
  END {
    for (s in strong)
      if (strong[s] > 1 || (s in weak))
        print "defined in more than one object: " s "\n  strong:" at[s] ((s in weak) ? "\n  inline:" weak[s] : "")
  }') || exit 2
[ -z "$clashes" ] && exit 0
printf '%s\n' "$clashes" | c++filt
exit 1
