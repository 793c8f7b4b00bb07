// The entry point of every fuzz target. Built with libFuzzer (clang) it is
// driven by the fuzzer; otherwise FuzzReplay.cpp runs it once on every file
// of the target's corpus, so the corpus is checked by the ordinary tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

/// A broken promise of a parser: stops the run loudly, so the fuzzer keeps
/// the input.
[[noreturn]] void fail(const char* what);

inline void check(bool holds, const char* what) {
    if (!holds) {
        fail(what);
    }
}

}  // namespace fuzz
