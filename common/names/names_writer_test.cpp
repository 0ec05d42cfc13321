/*
 * Checks that a line built by selectedLine and written by writeNamesLines comes back through
 * LoadNamesTable as the bare path, and pins the warning's text.
 */
#include "common/names/names_writer.h"

#include "common/names/names_file.h"
#include "platform/files.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

namespace kiv::names {
namespace {

TEST(NamesWriter, WritesWholeLinesThatTheReaderTakes) {
    testkit::ProgramFolder folder;
    folder.write("MUS/A.MUS", "a");
    ASSERT_TRUE(writeNamesLines("NAMES.KIV", {selectedLine("C:\\MUS\\A.MUS")}));
    // Compared as raw bytes, so a missing CR LF would show here even if the reader accepted the
    // line.
    EXPECT_EQ(folder.read("KIV/NAMES.KIV"), "C:\\MUS\\A.MUS 1\r\n");
    NamesTable table;
    LoadNamesTable(table, "NAMES.KIV", kSwitchboardNames, [](const std::string&) {});
    EXPECT_TRUE(table.valid);
    EXPECT_EQ(table.names.at(0), "C:\\MUS\\A.MUS");

    ASSERT_TRUE(writeNamesLines("NAMES.KIV", {}));
    EXPECT_EQ(folder.read("KIV/NAMES.KIV"), "");
    // The folder exists because A.MUS was written into it above.
    EXPECT_FALSE(writeNamesLines("C:\\MUS", {selectedLine("x")}));  // a folder
}

TEST(NamesWriter, TheReadOnlyWarningNamesTheFileAndTheTotal) {
    EXPECT_EQ(readOnlyWarning(3, "C:\\MUS\\B.MUS"),
              "You selected a 'read-only' file in a total of 3 file(s).\r\nC:\\MUS\\B.MUS\r\n"
              "If intentional, reply 'OK'\r\nNote that only the first occurrence of a 'read-only' file is signaled.");
}

}  // namespace
}  // namespace kiv::names
