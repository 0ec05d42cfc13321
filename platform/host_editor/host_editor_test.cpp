#include "platform/host_editor/host_editor.h"

#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kiv::platform::hosteditor {
namespace {

namespace fs = std::filesystem;

// A stand-in editor: writes the arguments it was given, one a line, beside itself.
void installEditor(const fs::path& folder, const std::string& name) {
    fs::path script = folder / name;
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$(dirname \"$0\")/" << name
                          << ".args\"\nexit 3\n";
    fs::permissions(script, fs::perms::owner_all);
}

std::string argumentsOf(const fs::path& folder, const std::string& name) {
    std::ifstream in(folder / (name + ".args"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HostEditor, TheCommandTextNamesOneWindowsFile) {
    EXPECT_EQ(fileOfCommandText("C:\\KIV\\NAMES.KIV"), "C:\\KIV\\NAMES.KIV");
    EXPECT_EQ(fileOfCommandText("  \"C:\\My Music\\A B.TXT\" "), "C:\\My Music\\A B.TXT");
    EXPECT_EQ(fileOfCommandText("   "), "");
}

TEST(HostEditor, TheFirstEditorInstalledOpensTheHostFileAndIsWaitedFor) {
    testkit::ProgramFolder folder;
    fs::path bin = folder.root() / "bin", other = folder.root() / "other";
    fs::create_directories(bin);
    fs::create_directories(other);
    installEditor(bin, "mousepad");
    installEditor(other, "xedit");
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\A.MUS 1\r\n");
    std::string path = other.string() + "::" + bin.string();
    // mousepad comes before xedit in the list, whatever the PATH order; its status is the run's.
    EXPECT_EQ(openInEditor("C:\\KIV\\NAMES.KIV", path), 3);
    EXPECT_EQ(argumentsOf(bin, "mousepad"), "--disable-server\n" + (folder.driveC() / "KIV" / "NAMES.KIV").string() + "\n");
    EXPECT_FALSE(fs::exists(other / "xedit.args"));
}

TEST(HostEditor, NoEditorInstalledIsAFailedStart) {
    testkit::ProgramFolder folder;
    EXPECT_FALSE(findEditor(folder.root().string()));
    EXPECT_EQ(openInEditor("C:\\KIV\\NAMES.KIV", folder.root().string()), -1);
}

}  // namespace
}  // namespace kiv::platform::hosteditor
