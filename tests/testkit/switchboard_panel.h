// A switchboard panel in a test: the switchboard's shell values (owned here,
// changed by the test, seen by the panels through their references), and a
// program folder with the recorder standing in for the viewer, the selector,
// the drop handler and any other program named, a selection, and the clock
// at 12-21-2026 10:00:00.
#pragma once

#include "common/names/names_file.h"
#include "common/settings/project_options.h"
#include "control/services/options/shell_values.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/headless.h"
#include "platform/text_lines.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/program_start.h"
#include "tests/testkit/recorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace kiv::testkit {

struct ShellStore {
    std::string startFolder = "C:\\KIV";
    std::string versionText = "v1.0.0.7";
    std::string osCode = "XP Professional";
    bool developerMode = false;
    std::string viewerProgram = "NOTEPAD.EXE";
    services::ShellValues values{startFolder, versionText, osCode, developerMode, viewerProgram};

    ShellStore() = default;
    ShellStore(const ShellStore&) = delete;
    ShellStore& operator=(const ShellStore&) = delete;
};

class SwitchboardPanelTest : public ::testing::Test {
protected:
    explicit SwitchboardPanelTest(std::initializer_list<const char*> alsoRecorded = {}) : recorder(folder) {
        ::setenv("KIV_CLOCK", "2026-12-21 10:00:00", 1);
        startAs("KIV.EXE");
        for (const char* p : {"KIVNAMES.EXE", "KIVOLE.EXE", "NOTEPAD.EXE"}) recorder.install(p);
        for (const char* p : alsoRecorded) recorder.install(p);
        // The viewer keeps a copy of what it was shown.
        recorder.effect("NOTEPAD.EXE", "copy|%COMMAND%|C:\\KIV\\SEEN.TXT");
    }
    ~SwitchboardPanelTest() override { ::unsetenv("KIV_CLOCK"); }

    void select(const std::vector<std::string>& files) { folder.write("KIV/NAMES.KIV", namesFileText(files)); }
    std::vector<std::string> seen() const { return platform::splitLines(folder.read("KIV/SEEN.TXT")); }
    // The script played against the panel's form, shown until the panel ends the session.
    static forms::InProcessSession session(const std::string& script, forms::Form& panel) {
        return forms::runInProcess(script, [&panel] {
            panel.show();
            forms::run();
        });
    }

    ProgramFolder folder;
    Recorder recorder;
    ShellStore shellStore;
    const services::ShellValues& shell = shellStore.values;
    settings::ProjectOptionValues options;
    std::string optionsPath = "C:\\KIV\\KIVPROJ.PRO";
    names::NamesTable names;
    int hidden = 0, shown = 0;  // the launcher's hide and show
};

}  // namespace kiv::testkit
