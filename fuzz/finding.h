// What every fuzz target does when a property breaks: say which, then abort so that libFuzzer
// keeps the input as a crash artifact.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace brenvale::fuzz {

[[noreturn]] inline void Finding(const char* what) {
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

inline void Require(bool holds, const char* what) {
    if (!holds) {
        Finding(what);
    }
}

} // namespace brenvale::fuzz
