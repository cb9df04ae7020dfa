// The kinds of warning as check's help lists them, one entry each from the table of kinds.
#pragma once

#include <string>

// "  NAME  HELP" for every kind, the name in a column of its own and the help wrapped under it;
// a kind off by default says how to ask for it.
std::string warning_kinds_help();
