/*
 * Prints the broken promise to stderr, then aborts the process.
 */
#include "FuzzTarget.h"

#include <cstdio>
#include <cstdlib>

[[noreturn]] void fuzz::fail(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}
