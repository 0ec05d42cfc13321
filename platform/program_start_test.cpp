/*
 * Feeds startProgram made-up argument lists and checks what the accessors return after each.
 */
#include "platform/program_start.h"

#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

namespace kiv::platform {
namespace {

TEST(ProgramStart, RecordsTheCommandTextAsCommandReadsItAndTheStartFolder) {
    testkit::ProgramFolder folder;
    struct Case {
        const char* argv0;
        const char* argv1;
        const char* command;
        const char* name;
    } cases[] = {
        {"/build/dist/KIVGETOS.EXE", nullptr, "", "KIVGETOS.EXE"},
        {"C:\\KIV\\KIVSCORE.EXE", " CC:\\A.MUS,,", "CC:\\A.MUS,,", "KIVSCORE.EXE"},
        {"KIVNAMES.EXE", "   ", "", "KIVNAMES.EXE"},
        {"KIVOLE.EXE", "LIST=a, b ,", "LIST=a, b ,", "KIVOLE.EXE"},
    };
    for (const auto& c : cases) {
        char* argv[] = {const_cast<char*>(c.argv0), const_cast<char*>(c.argv1), nullptr};
        // A null argv1 is passed with a count of 1, as in a run without arguments.
        startProgram(c.argv1 ? 2 : 1, argv);
        EXPECT_EQ(commandText(), c.command) << c.argv1;
        EXPECT_EQ(programName(), c.name);
        // The folder comes from the current folder, so "/build/dist" in the first argv0 must not
        // show up here.
        EXPECT_EQ(startFolder(), "C:\\KIV");
    }
}

}  // namespace
}  // namespace kiv::platform
