/*
 * Builds the settings in memory, turns them into ini lines through the settings library and writes
 * them, with small library files, into the runner's folder before a session starts.
 */
#include "tests/gui/switchboard_folder.h"

#include "common/settings/control_settings.h"

#include <string>

namespace kiv::guitest {

void prepareSwitchboardFolder(testkit::SessionRunner& runner) {
    settings::ControlSettings s;
    s.maxLogRecords = 1000;
    s.workDrive = "C:";
    s.scorePath = "C:\\SCORE\\SCORE.EXE";
    s.libPath = "C:\\SCORE\\LIB";
    s.preferenceFilePath = "C:\\SCORE\\LIB\\PREF.SCR";  // inside the library, as the start checks
    s.notepadPath = "notepad.exe";
    s.wordpadPath = "wordpad.exe";
    settings::StartRecord start{"12-20-2026", "09:00:00", "STUDIO", "XP", "32", "v7.0.0.178"};
    std::string ini;
    for (const std::string& line : settings::controlIniLines(settings::firstUseHistory(start), s)) ini += line + "\r\n";
    runner.folder().write("KIV/KIVCNTRL.INI", ini);
    // C:\SCORE\LIB in the settings is SCORE/LIB here, so this name must agree with
    // preferenceFilePath.
    runner.folder().write("SCORE/LIB/PREF.SCR", "\r\n");
    runner.folder().write("SCORE/LIB/CODE9.DAT", "\r\n");
    // A program already in the folder is kept; a missing one becomes an empty file.
    for (const char* support :
         {"KIVSCORE.EXE", "KIVSKORE.EXE", "KIVNAMES.EXE", "KIVOLE.EXE", "KIVCNTRL.HLP", "KIVAD5.EXE"})
        if (!runner.folder().exists(std::string("KIV/") + support))
            runner.folder().write(std::string("KIV/") + support, "");
}

}  // namespace kiv::guitest
