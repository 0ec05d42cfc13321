/*
 * Checks the command text parsing, the choice and start of an editor, and the choice of a help
 * file. The editor tests run real child processes: installEditor writes a shell script under an
 * editor's name, and argumentsOf reads back what it was called with. Each test that needs files
 * builds its own program folder.
 */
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
    // Status 3 is neither success nor the -1 of a failed start, so a test can tell that it came
    // from the script. The temporary stream closes at the end of this statement, before the script
    // is run.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$(dirname \"$0\")/" << name
                          << ".args\"\nexit 3\n";
    // findEditor passes over files without the execute bit.
    fs::permissions(script, fs::perms::owner_all);
}

std::string argumentsOf(const fs::path& folder, const std::string& name) {
    std::ifstream in(folder / (name + ".args"));
    std::stringstream text;
    // When the script never ran there is no file, and the text is empty.
    text << in.rdbuf();
    return text.str();
}

TEST(HostEditor, TheCommandTextNamesOneWindowsFile) {
    EXPECT_EQ(fileOfCommandText("C:\\KIV\\NAMES.KIV"), "C:\\KIV\\NAMES.KIV");
    EXPECT_EQ(fileOfCommandText("  \"C:\\My Music\\A B.TXT\" "), "C:\\My Music\\A B.TXT");
    // Blanks alone name no file.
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
    // xedit's folder stands first, so a search led by folder order would pick the wrong editor.
    // The "::" adds an empty folder entry, which must be skipped.
    std::string path = other.string() + "::" + bin.string();
    // mousepad comes before xedit in the list, whatever the PATH order; its status is the run's.
    EXPECT_EQ(openInEditor("C:\\KIV\\NAMES.KIV", path), 3);
    // The wait argument comes before the file, and the file is the host path, not the Windows one.
    // Reading this right after the call relies on the script having ended.
    EXPECT_EQ(argumentsOf(bin, "mousepad"),
              "--disable-server\n" + (folder.driveC() / "KIV" / "NAMES.KIV").string() + "\n");
    // Only one editor may be started.
    EXPECT_FALSE(fs::exists(other / "xedit.args"));
}

TEST(HostEditor, NoEditorInstalledIsAFailedStart) {
    testkit::ProgramFolder folder;
    // The folder is there but has no known editor directly in it.
    EXPECT_FALSE(findEditor(folder.root().string()));
    EXPECT_EQ(openInEditor("C:\\KIV\\NAMES.KIV", folder.root().string()), -1);
}

// The help file a WinHelp command text names, when it is text; else the suite's.
TEST(HostHelp, TheHelpFileShownIsTheTextOneNamedElseTheSuites) {
    testkit::ProgramFolder folder;
    folder.write("KIV/KIVCNTRL.HLP", "KIV switchboard help\r\n");
    folder.write("KIV/KIVCMPPS.HLP", "Compare help\r\n");
    // The leading "?_" is what makes this one unfit to show.
    folder.write("SCORE/WINHELP.HLP", "?_ a Windows help file");
    // Covers three things at once: a blank in the folder name, a lower-case ending and an empty
    // file, which counts as text.
    folder.write("My Help/Sheet.hlp", "");
    fs::path kiv = folder.driveC() / "KIV";
    struct Case {
        const char* commandText;
        fs::path shown;
    };
    const Case cases[] = {
        {" C:\\KIV\\KIVCNTRL.HLP", kiv / "KIVCNTRL.HLP"},
        {"-k KIVCMPPS C:\\KIV\\KIVCMPPS.HLP", kiv / "KIVCMPPS.HLP"},
        {"-k Keyword \"C:\\KIV\\KIVCMPPS.HLP\"", kiv / "KIVCMPPS.HLP"},
        {"-k Keyword \"C:\\My Help\\Sheet.hlp\"", folder.driveC() / "My Help" / "Sheet.hlp"},
        {"kivcmpps.hlp", kiv / "kivcmpps.hlp"},            // in the folder; absent: the suite's
        {"C:\\SCORE\\WINHELP.HLP", kiv / "KIVCNTRL.HLP"},  // a Windows help file
        {"C:\\NO\\SUCH.HLP", kiv / "KIVCNTRL.HLP"},
        {" MUS file validation", kiv / "KIVCNTRL.HLP"},  // a KIVWINHELP topic
        {"", kiv / "KIVCNTRL.HLP"},
    };
    for (const Case& c : cases) {
        // kivcmpps.hlp is there only on a file system that ignores case, since the file was
        // written in capitals. Elsewhere the suite's help is expected, so the case holds on both.
        fs::path expected = fs::exists(c.shown) ? c.shown : kiv / "KIVCNTRL.HLP";
        EXPECT_EQ(helpFileOf(c.commandText, kiv), expected) << c.commandText;
    }
    // Here the folder is the drive's root, which lacks KIVCNTRL.HLP, so the fallback fails too and
    // the path is empty.
    EXPECT_EQ(helpFileOf(" PMX", folder.driveC()), fs::path()) << "no help file there";
}

}  // namespace
}  // namespace kiv::platform::hosteditor
