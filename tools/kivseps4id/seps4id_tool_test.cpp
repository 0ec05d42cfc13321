/*
 * Checks seps4idPath alone, without a form or a control file. The recording callback shows that
 * the replaced first path is checked as well, in line order, while the starred and the lower-case
 * key lines never reach it.
 */
#include "seps4id_tool.h"

#include <gtest/gtest.h>

namespace kivseps4id {
namespace {

TEST(Seps4idPath, TheLastExactKeyLineWins) {
    std::vector<std::string> checked;
    std::string path = seps4idPath(
        {"[UserSettings]", "Seps4idProgramPath=C:\\OLD\\SEPS4ID.EXE", "*Seps4idProgramPath=C:\\COMMENT.EXE",
         "seps4idprogrampath=C:\\CASE.EXE", "Seps4idProgramPath=C:\\TOOLS\\SEPS4ID.EXE", "NotepadPath=NOTEPAD.EXE"},
        [&](const std::string& p) { checked.push_back(p); });
    EXPECT_EQ(path, "C:\\TOOLS\\SEPS4ID.EXE");
    EXPECT_EQ(checked, (std::vector<std::string>{"C:\\OLD\\SEPS4ID.EXE", "C:\\TOOLS\\SEPS4ID.EXE"}));
    EXPECT_EQ(seps4idPath({"NotepadPath=NOTEPAD.EXE"}), "");
}

}  // namespace
}  // namespace kivseps4id
