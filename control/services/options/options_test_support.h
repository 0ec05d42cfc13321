// A project-options panel over a test's program folder: the switchboard's
// shared values it works on, and a clock fixed at 12-21-2026 10:00:00.
#pragma once

#include "options_panel.h"
#include "tests/testkit/switchboard_panel.h"

#include "platform/clock.h"
#include "platform/forms/headless.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/program_start.h"

#include <memory>
#include <string>

namespace kiv::testkit {

// A project file unlike what Return writes: it has keys that Return drops, lacks some that it
// adds, and puts PageNumberSize before PageNumberFont. Tests that load it and press Return
// therefore also show that the order comes from the panel's code. The tests cut and replace exact
// pieces of this text, so a change here must be followed there.
inline constexpr const char* kDefaultProjectFile =
    "* Global KIV Options settings - generated 12-20-2026 at 09:00:00 by v1.0.0.5\r\n"
    "DisplayOptions=NO\r\n"
    "Project=Installation verification\r\n"
    "Pref=NO\r\n"
    "MusDirectory=C:\\KIV\r\n"
    "NamesFile=NAMES.KIV\r\n"
    "Resolution=600\r\n"
    "PreferedSuffix=MUS\r\n"
    "PageNumberPlace=Side\r\n"
    "PageNumberSize=201.1\r\n"
    "PageNumberFont=0\r\n"
    "PageNumberLength=2\r\n"
    "BarNumberPlace=First\r\n"
    "BarNumberFont=1\r\n"
    "BarNumberSize=201\r\n"
    "RehearsalFont=0\r\n"
    "RehearsalSize=1\r\n"
    "PlateNumber=\r\n"
    "PlateNumberFont=_00\r\n"
    "PlateNumberSize=.8\r\n"
    "FingerFontLH=0\r\n"
    "FingerSizeLH=.75\r\n"
    "FingerFontRH=_26\r\n"
    "FingerSizeRH=.75\r\n"
    "LyricsFont=_00\r\n"
    "LyricsSize=1\r\n"
    "StaffRange=32\r\n"
    "FontPreference=PSC\r\n"
    "ScoreEnginePreference=3\r\n";

// Owns all that the panel's links need, so a test can set values before opening the panel and look
// at them afterwards.
class OptionsPanelFixture {
public:
    OptionsPanelFixture() {
        testkit::startAs("KIV.EXE");
        platform::setClock([] { return platform::LocalDateTime{2026, 12, 21, 10, 0, 0}; });
        control.libPath = "C:\\SCORE\\LIB";
        control.preferenceFilePath = "C:\\SCORE\\LIB\\PREF.SCR";
        control.scorePath = "C:\\SCORE\\SCORE.EXE";
        control.pagePath = "C:\\SCORE\\PAGE.EXE";
    }
    // The clock is shared by the whole process; without this the fixed time would carry over into
    // later tests.
    ~OptionsPanelFixture() { platform::setClock({}); }

    // Built on the first call, so a test can still change the settings before that. Later calls
    // return the same panel, which lets a test ask about it after Return.
    services::GlobalOptionsPanel& panel() {
        if (!panel_)
            panel_ = std::make_unique<services::GlobalOptionsPanel>(
                services::OptionsPanelLinks{shell,
                                            control,
                                            options,
                                            values,
                                            names,
                                            fontNames,
                                            optionsOpen,
                                            {[this] { ++launcherHidden; }, [this] { ++launcherShown; }},
                                            [this](const std::string& tip) { libraryTip = tip; }});
        return *panel_;
    }
    // The launcher's options button: the panel shown until Return.
    forms::InProcessSession openOptions(const std::string& script) {
        return forms::runInProcess(script, [this] { panel().showAndWait(); });
    }
    std::string projectFile() const { return folder.read("KIV/KIVPROJ.PRO"); }

    testkit::ProgramFolder folder;
    testkit::ShellStore shellStore;
    // A reference into shellStore and not a copy, so a change in the store is seen here too.
    const services::ShellValues& shell = shellStore.values;
    settings::ControlSettings control;
    settings::ProjectOptionValues options;
    services::OptionsPanelValues values;
    names::NamesTable names;
    score_files::FontNameTable fontNames;
    bool optionsOpen = false;
    int launcherHidden = 0, launcherShown = 0;
    std::string libraryTip;

private:
    // Declared last and so destroyed first, while the objects its links and callbacks use still
    // exist.
    std::unique_ptr<services::GlobalOptionsPanel> panel_;
};

}  // namespace kiv::testkit
