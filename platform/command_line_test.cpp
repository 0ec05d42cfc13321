/*
 * Runs the splitter against a small made-up lookup, so no real program files are needed.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace kiv::platform {
namespace {

TEST(SplitCommandLine, TheShortestStartThatNamesAProgramElseTheFirstWord) {
    // A program is "C:\Program Files\X.EXE" or "A.EXE"; its start is spelt upper-case.
    ProgramAt programAt = [](std::string_view start) -> std::optional<std::string> {
        // The lookup answers in another spelling than it was asked, which shows that the result
        // carries the lookup's spelling and not the line's.
        if (start == "C:\\Program Files\\X.EXE" || start == "a.exe")
            return std::string(start == "a.exe" ? "A.EXE" : start);
        return std::nullopt;
    };
    struct {
        const char* line;
        const char* program;
        const char* arguments;
    } cases[] = {
        {"", "", ""},
        {"   ", "", ""},
        {"C:\\Program Files\\X.EXE a b", "C:\\Program Files\\X.EXE", " a b"},
        {" \ta.exe\tx", "A.EXE", "\tx"},
        {"\"C:\\Q R\\Y.EXE\" z", "C:\\Q R\\Y.EXE", " z"},
        {"\"C:\\UNCLOSED a", "C:\\UNCLOSED a", ""},
        {"NOPE.EXE  one", "NOPE.EXE", "  one"},
        {"NOPE", "NOPE", ""},
    };
    // For the path with a blank, "C:\Program" is offered first and refused, then "C:\Program
    // Files\X.EXE" matches and " a b" is left as arguments.
    for (const auto& c : cases) {
        CommandLine line = splitCommandLine(c.line, programAt);
        EXPECT_EQ(line.program, c.program) << c.line;
        EXPECT_EQ(line.arguments, c.arguments) << c.line;
    }
}

}  // namespace
}  // namespace kiv::platform
