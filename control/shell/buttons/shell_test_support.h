// Test support for the launcher panel's modules: a program folder C:\KIV with
// the recorder standing in for the programs, the shared values of a start in
// that folder, and the launcher panel as a form placed through WIN.INI.
#pragma once

#include "common/placement/panel_placement.h"
#include "control/shell/buttons/launch_sequence.h"
#include "control/shell/logo_panel.h"
#include "control/shell/shared_values.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/headless.h"
#include "platform/profile.h"
#include "platform/program_end.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace kiv::testkit {

// The launcher panel as the switchboard defines it, at a known place.
inline forms::FormDef logoForm() {
    forms::FormDef def = shell::logoPanelDefinition();
    def.caption = "KIV Switchboard - v1.0.0.0";
    def.left = 3360;
    def.top = 1200;
    return def;
}

// The launcher panel's own saving and placing, as the start-up gives them:
// WIN.INI [KIV] TOP and LEFT, centred on the screen when either is missing.
inline void saveLogo(forms::Form& logo) {
    placement::savePanelCoordinates({logo.left(), logo.top(), logo.width(), logo.height()});
}
inline void placeLogo(forms::Form& logo) {
    placement::PanelGeometry g{logo.left(), logo.top(), logo.width(), logo.height()};
    placement::positionPanel(g, placement::Placement::ReadAndWriteBack,
                             {forms::app().screenWidth(), forms::app().screenHeight()});
    logo.move(g.left, g.top, g.width, g.height);
}

// A file below C: of the folder, with CR LF lines.
inline void writeText(const testkit::ProgramFolder& folder, const std::string& relative,
                      const std::vector<std::string>& lines) {
    folder.write(relative, testkit::crlf(lines));
}

// Every loaded form unloaded, so that the next in-process session starts afresh.
inline void unloadAll() {
    std::vector<forms::Form*> loaded;
    for (forms::Form* f : forms::app().forms())
        if (f->isLoaded()) loaded.push_back(f);
    for (forms::Form* f : loaded) f->unload();
}

// The form shown and the user acting as the script says until the program ends.
inline forms::InProcessSession session(forms::Form& form, const std::string& script,
                                       const std::function<void()>& before = {}) {
    return forms::runInProcess(script, [&] {
        try {
            if (before) before();
            form.show();
            forms::run();
        } catch (const platform::ProgramEnd&) {
            unloadAll();
            throw;
        }
    });
}

class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        values.startFolder = "C:\\KIV";
        values.versionText = "v1.0.0.7";
        values.osCode = "XP";
        values.viewerProgram = "notepad.exe";
        values.namesPath = "C:\\KIV\\NAMES.KIV";
        values.projectOptionsPath = "C:\\KIV\\KIVPROJ.PRO";
        values.control.notepadPath = "notepad.exe";
        values.control.wordpadPath = "wordpad.exe";
        platform::setClock([] { return platform::LocalDateTime{2007, 3, 3, 14, 5, 9}; });
        const char* tz = std::getenv("TZ");
        if (tz) savedTz_ = tz;
        hadTz_ = tz != nullptr;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    ~ShellTest() override {
        platform::setClock({});
        if (hadTz_)
            ::setenv("TZ", savedTz_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    // A file below C: with CR LF lines.
    void write(const std::string& relative, const std::vector<std::string>& lines) {
        writeText(folder, relative, lines);
    }
    // Sets a file's date (UTC, as the tests' local time).
    void date(const std::string& winPath, int y, int mo, int d, int h, int mi, int s) {
        std::tm t{};
        t.tm_year = y - 1900, t.tm_mon = mo - 1, t.tm_mday = d, t.tm_hour = h, t.tm_min = mi, t.tm_sec = s;
        ASSERT_TRUE(platform::setModifiedTime(winPath, ::timegm(&t))) << winPath;
    }
    std::string winIni(const char* key) { return platform::getProfileString("KIV", key, ""); }

    testkit::ProgramFolder folder;
    testkit::Recorder recorder{folder};
    shell::SharedValues values;

private:
    std::string savedTz_;
    bool hadTz_ = false;
};

}  // namespace kiv::testkit
