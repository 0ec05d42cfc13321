/*
 * Holds StartFolderFiles against FileExists on a program folder filled by writePrograms. One test
 * gives whole paths to the call operator; the other gives names to holds() and the joined paths to
 * both others. The files are written before the object is built, because it answers from the
 * folder as it was read then.
 */
#include "control/shell/buttons/start_folder_files.h"

#include "common/file_paths.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kiv::shell {
namespace {

namespace fs = std::filesystem;

// Programs in the program folder as a user's may hold them: one in other
// case, a folder and a broken link under program names, one in a subfolder.
void writePrograms(testkit::ProgramFolder& folder) {
    fs::path kiv = folder.programFolder();
    folder.write("KIV/KIVAD.EXE", "a");
    folder.write("KIV/kivlj.exe", "l");
    fs::create_directory(kiv / "KIVBEAM.EXE");
    // The target GONE is not created, so the name is in the folder but nothing can be read through
    // it.
    fs::create_symlink(kiv / "GONE", kiv / "KIVTHEMA.EXE");
    folder.write("KIV/SUB/KIVCUT.EXE", "c");
}

TEST(StartFolderFiles, AnswersAsFileExists) {
    testkit::ProgramFolder folder;
    writePrograms(folder);
    folder.write("OTHER/MIDISCOR.EXE", "m");
    struct Case {
        const char* path;
        // The expected answer is written out, so the test also fails when both functions are wrong
        // in the same way.
        bool exists;
    } cases[] = {
        {"C:\\KIV\\KIVAD.EXE", true},
        {"C:\\KIV\\KIVLJ.EXE", true},
        {"C:\\KIV\\KIVBEAM.EXE", false},
        {"C:\\KIV\\KIVTHEMA.EXE", false},
        {"C:\\KIV\\KIVSTACK.EXE", false},
        {"C:\\KIV\\SUB\\KIVCUT.EXE", true},
        {"C:\\KIV\\\\KIVAD.EXE", false},
        {"C:\\OTHER\\MIDISCOR.EXE", true},
        {"C:\\OTHER\\\\MIDISCOR.EXE", false},
        {"C:\\kiv\\kivad.exe", true},
        {"", false},
        {"C:\\KIV\\", false},
    };
    for (const char* start : {"C:\\KIV", "C:\\KIV\\", "C:\\"}) {
        StartFolderFiles files(start);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(start) + " " + c.path);
            EXPECT_EQ(files(c.path), FileExists(c.path));
            EXPECT_EQ(files(c.path), c.exists);
        }
    }
}

TEST(StartFolderFiles, ANameAnswersAsItsPathInTheStartFolder) {
    testkit::ProgramFolder folder;
    writePrograms(folder);
    folder.write("TOP.EXE", "t");
    const char* names[] = {"KIVAD.EXE",
                           "kivad.exe",
                           "KIVLJ.EXE",
                           "KIVBEAM.EXE",
                           "KIVTHEMA.EXE",
                           "KIVSTACK.EXE",
                           "SUB\\KIVCUT.EXE",
                           "\\KIVAD.EXE",
                           "SUB\\\\KIVCUT.EXE",
                           "TOP.EXE",
                           "",
                           "KIVAD.EXE ",
                           "KIVAD.EXE."};
    for (const char* start : {"C:\\KIV", "C:\\KIV\\", "C:\\", "C:\\KIV\\\\", "C:\\KIV\\SUB"}) {
        StartFolderFiles files(start);
        for (const char* name : names) {
            SCOPED_TRACE(std::string(start) + " " + name);
            std::string path = inFolder(start, name);
            EXPECT_EQ(files.holds(name), files(path));
            EXPECT_EQ(files.holds(name), FileExists(path));
        }
    }
}

}  // namespace
}  // namespace kiv::shell
