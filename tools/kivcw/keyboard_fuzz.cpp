// Fuzz target of the keyboard-input reader and the conversion passes. Any
// bytes must end in SCORE input or in one of the conversion's messages: never
// a crash, a hang or a read out of bounds.
//
// Built with clang's libFuzzer as keyboard_fuzz (scripts/fuzz.sh keyboard);
// under any compiler as keyboard_fuzz_replay, which runs the files or folders
// it is given (the seed corpus in fuzz_corpus/ runs as a test).
#include "kiv_file.h"
#include "voice_conversion.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    kivcw::KivCheck check = kivcw::readKivHeader(bytes);
    if (!check.header) return 0;
    for (bool stm : {false, true}) {
        kivcw::Conversion c = kivcw::convertKeyboardInput(*check.header, bytes, "SONG1", "12-21-2026 10:00:00", stm,
                                                          [](const std::string&) {});
        if (c.ending.empty() && (c.lines.size() < 128 || c.lines.back() != "\x1A")) {
            std::fprintf(stderr, "keyboard fault: a finished conversion lacks its end marks\n");
            std::abort();
        }
    }
    return 0;
}

#include "common/fuzz_replay.h"
