// A program folder for the file-maintenance panels: the switchboard's values,
// the recorder standing in for the viewer, the selector and the recovery
// program, a selection, and the panel opened in a scripted session.
#pragma once

#include "control/maintenance/panel_links.h"
#include "control/services/options/shell_test_support.h"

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
#include <memory>
#include <string>
#include <vector>

namespace kiv::maintenance::testing {

template <typename Panel>
class PanelTest : public ::testing::Test {
protected:
    PanelTest() : recorder(folder) {
        ::setenv("KIV_CLOCK", "2026-12-21 10:00:00", 1);
        testkit::startAs("KIV.EXE");
        for (const char* p : {"KIVNAMES.EXE", "KIVOLE.EXE", "NOTEPAD.EXE"}) recorder.install(p);
        // The viewer keeps a copy of what it was shown.
        recorder.effect("NOTEPAD.EXE", "copy|%COMMAND%|C:\\KIV\\SEEN.TXT");
        folder.write("KIV/KIVPROJ.PRO", testkit::crlf({"* options"}));
        options.staffRange = 32;
    }
    ~PanelTest() override { ::unsetenv("KIV_CLOCK"); }

    void select(const std::vector<std::string>& files) { folder.write("KIV/NAMES.KIV", testkit::namesFileText(files)); }
    forms::InProcessSession open(const std::string& script) {
        panel = std::make_unique<Panel>(
            PanelLinks{shell, options, optionsPath, names, {[this] { ++hidden; }, [this] { ++shown; }}});
        return forms::runInProcess(script, [this] {
            panel->form().show();
            forms::run();
        });
    }
    std::vector<std::string> seen() const { return platform::splitLines(folder.read("KIV/SEEN.TXT")); }

    testkit::ProgramFolder folder;
    testkit::Recorder recorder;
    services::testing::ShellStore shellStore;
    const services::ShellValues& shell = shellStore.values;
    settings::ProjectOptionValues options;
    std::string optionsPath = "C:\\KIV\\KIVPROJ.PRO";
    names::NamesTable names;
    std::unique_ptr<Panel> panel;
    int hidden = 0, shown = 0;
};

}  // namespace kiv::maintenance::testing
