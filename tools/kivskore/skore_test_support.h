// What the KivSkore tests share: a program folder C:\KIV with the shared
// files, the recorder for the outside programs, the boxes shown, and the
// program's state as the start-up leaves it.
#pragma once

#include "selection_edits.h"
#include "skore_settings.h"
#include "skore_state.h"

#include "platform/forms/application.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"
#include "tests/testkit/recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::testkit {

class SkoreTest : public ::testing::Test {
protected:
    SkoreTest() : recorder(folder) {
        folder.write("KIV/KIVCNTRL.INI",
                     kiv::testkit::crlf({"[UserSettings]", "WorkDrive=C:\\", "ScorePath=C:\\SCORE\\SCORE.EXE",
                                         "PagePath=C:\\SCORE\\PAGE.EXE", "ScorlasPath=C:\\SCORE\\SCORLAS.EXE",
                                         "NotepadPath=NOTEPAD.EXE"}));
        folder.write("KIV/KIVPROJ.PRO",
                     kiv::testkit::crlf({"* project", "MusDirectory=C:\\MUS", "PreferedSuffix=MUS"}));
        recorder.install("C:\\SCORE\\SCORE.EXE");
        recorder.install("NOTEPAD.EXE");
    }

    // The state after the start-up's reading, with the selection loaded.
    kivskore::SkoreState started() {
        kivskore::SkoreState s;
        s.programFolder = "C:\\KIV";
        s.namesFilePath = "C:\\KIV\\NAMES.KIV";
        s.osCode = "XP";
        kivskore::readControlIni(s);
        kivskore::readProjectOptions(s);
        kivskore::findScorePrograms(s);
        kivskore::loadNames(s);
        return s;
    }
    void selected(const std::vector<std::string>& names) {
        folder.write("KIV/NAMES.KIV", kiv::testkit::namesFileText(names));
    }
    // Music files below C:, by Windows path relative to C:\ ("MUS/A.MUS").
    void music(const std::vector<std::string>& files) {
        for (const std::string& f : files) folder.write(f, "music " + f);
    }

    kiv::testkit::ProgramFolder folder;
    kiv::testkit::Recorder recorder;
    // The back end chosen first, so that the boxes below answer instead of it.
    bool backendChosen = (kiv::forms::app().backend(), true);
    kiv::testkit::RecordedBoxes boxes;
};

}  // namespace kiv::testkit
