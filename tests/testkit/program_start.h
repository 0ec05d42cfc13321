// The start of the test's own process as a program of the suite, so that the
// code under test sees that program's name, as when a user starts it.
#pragma once

#include "platform/program_start.h"

#include <optional>
#include <string>
#include <vector>

namespace kiv::testkit {

// startAs("KIV.EXE"): the process starts as KIV.EXE, with the command text
// given (its argv[1]) or none.
inline void startAs(const std::string& program, const std::optional<std::string>& commandText = std::nullopt) {
    std::vector<char> name(program.begin(), program.end()), text;
    name.push_back('\0');
    if (commandText) text.assign(commandText->begin(), commandText->end());
    text.push_back('\0');
    char* argv[] = {name.data(), commandText ? text.data() : nullptr, nullptr};
    platform::startProgram(commandText ? 2 : 1, argv);
}

}  // namespace kiv::testkit
