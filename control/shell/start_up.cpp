#include "control/shell/start_up.h"

#include "control/shell/board_links.h"
#include "control/shell/buttons/launcher.h"
#include "control/shell/buttons/start_folder_files.h"
#include "control/shell/first_use.h"
#include "control/shell/logo_panel.h"
#include "control/shell/panel_monitors.h"
#include "control/shell/platform_query.h"
#include "control/shell/version_gate.h"

#include "common/date_time_text.h"
#include "common/file_paths.h"
#include "common/launch/help_and_engine.h"
#include "common/names/names_cleanup.h"
#include "common/placement/panel_placement.h"
#include "common/placement/win_ini_keys.h"
#include "common/program_version.h"
#include "common/score_files/font_metrics.h"
#include "common/score_files/intl_format.h"
#include "common/score_files/library_check.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/folder_names.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/win_path.h"

#include <array>
#include <optional>

namespace kiv::shell {
namespace {

constexpr int kPagePictureScale = 600;

// The support files, in the order they are tested. Two of them are named without
// a folder, in the current folder: at the check that is the start folder, just
// read from it, so all of them are looked for there.
constexpr std::array<std::string_view, 6> kRequiredFiles{
    "KIVSCORE.EXE", "KIVSKORE.EXE", "KIVFOLDR.EXE", "KIVNAMES.EXE", "KIVOLE.EXE", "KIVCNTRL.HLP",
};

// FileExists of the start folder's files through a stretch of the start, from
// one reading of the folder, read again after a message box (while one is up
// the user may change the folder's files).
class StartFolderLooks {
public:
    explicit StartFolderLooks(const SharedValues& v) : v_(v) { readAgain(); }
    bool exists(std::string_view name) const {
        return files_ ? files_->holds(name) : FileExists(v_.inStartFolder(name));
    }
    void readAgain() {
        files_.reset();
        if (!v_.startFolder.empty()) files_.emplace(v_.startFolder);
    }

private:
    const SharedValues& v_;
    std::optional<StartFolderFiles> files_;
};

void recordStart(const SharedValues& v) {
    auto now = platform::now();
    const std::string startTime = "ON " + dateText(now) + " " + timeText(now);
    placement::WinIniWrite({{placement::kKeyStartTime, startTime},
                            {placement::kKeyOS, v.osCode},
                            {placement::kKeyProcessorBits, v.processorBits}});
}

// Step 9: every missing support file is named; any missing one ends the program.
void checkInstallation(const BoardLinks& board, StartFolderLooks& startFolder) {
    SharedValues& v = board.values;
    int issues = 0;
    for (std::size_t i = 0; i < kRequiredFiles.size(); ++i) {
        std::string_view file = kRequiredFiles[i];
        if (!startFolder.exists(file)) {
            platform::msgBox("Module " + std::string(file) + " not properly installed", platform::Icon::Information);
            startFolder.readAgain();
            ++issues;
        }
        if (i == 2) v.folderAnswerFile = "KIVFOLDR.KIV";
        if (i == 4) {
            v.seps4id = v.inStartFolder("KIVSEPS4ID.EXE");
            v.beam = v.inStartFolder("KIVBEAM.EXE");
            v.lj = v.inStartFolder("KIVLJ.EXE");
        }
    }
    board.logo["mnuHelp"].setEnabled(startFolder.exists("KIVCNTRL.HLP"));
    if (issues == 0) return;
    platform::fatal("Number of installation issues: " + std::to_string(issues));
}

// Step 10: the names file and the files and programs of the start folder.
void formPaths(SharedValues& v) {
    v.namesPath = v.inStartFolder(v.namesFileName);
    v.controlIniPath = v.inStartFolder(settings::kControlIniName);
    v.projectOptionsPath = v.inStartFolder(settings::kProjectOptionsName);
    v.logPath = v.inStartFolder("KIVLOG.LOG");
    v.xrefProfilePath = v.inStartFolder("KIVXREF.PRO");
    v.helpPath = v.inStartFolder("KIVCNTRL.HLP");
    v.folderPicker = v.inStartFolder("KIVFOLDR.EXE");
    v.selector = v.inStartFolder("KIVNAMES.EXE");
    v.dropHandler = v.inStartFolder("KIVOLE.EXE");
    v.finder = v.inStartFolder("KIVFIND.EXE");
    v.draw = v.inStartFolder("KIVDRAW.EXE");
    v.epsFx = v.inStartFolder("KIVEPSFX.EXE");
    v.transpose = v.inStartFolder("KIVTPOSE.EXE");
}

// Step 11.
void setDeveloperMode(const BoardLinks& board, const StartFolderLooks& startFolder) {
    SharedValues& v = board.values;
    v.developerMode = startFolder.exists("KIVXREF5.ASM");
    board.logo["lblDeveloper"].setVisible(v.developerMode);
    board.logo["fraDeveloper"].setVisible(v.developerMode);
}

// Step 15 besides the first group of buttons.
void afterControlSettings(const BoardLinks& board) {
    SharedValues& v = board.values;
    applyEnabling(board.logo, v, EnablingGroup::First);
    v.viewerProgram = v.control.notepadPath;
    v.anli1 = v.inStartFolder("KIVANLI1.EXE");
    v.anli2 = v.inStartFolder("KIVANLI2.EXE");
    v.scoreHelp = v.inStartFolder("KIVSCHLP.EXE");
    board.logo["mnuScoreEngine"].setEnabled(FileExists(v.control.scoreEngineProgramPath));
}

// Step 20.
void platformTests(const SharedValues& v) {
    const std::string& nl = v.lineBreak;
    PlatformNotice notice =
        platformNotice(v.osCode, decimalSymbolIsComma(), v.project.bypassDecimalTest, v.project.bypassPlatformTest);
    if (notice == PlatformNotice::Platform) {
        platform::msgBox("KIV is not qualified for this platform. Continue at your own risk." + nl +
                             "To avoid output of this message, set the 'Bypass platform test' option (Set Global "
                             "options, Other).",
                         platform::Icon::Information);
    } else if (notice != PlatformNotice::None) {
        platform::msgBox(
            "Your system has defined the Decimal Symbol as a comma. KIV works best if this is a period." + nl +
                (notice == PlatformNotice::DecimalFirstWording
                     ? "To change this go to Settings, Control Panel, Regional Settings Properties, Number."
                     : "To change this go to Control Panel, Regional & Language Options, set Number to format "
                       "123,456,789.00 by selecting ie. English (United States)") +
                nl +
                "To avoid output of this message, set the 'Bypass Decimal Symbol test' option (Set Global options, "
                "Other).",
            platform::Icon::Information);
    }
}

// Step 24.
void cleanNamesFiles(SharedValues& v) {
    v.namesCounts = names::CleanNamesFilesAtStart(
        v.names, v.namesPath, [&v](const std::string& path) { launch::ViewFile(path, v.viewerProgram, v.osCode); });
    v.fontNames = score_files::LoadFontMetricTable(v.control.libPath);
}

}  // namespace

int firstTab(int panelPreference) { return panelPreference >= 0 && panelPreference <= 2 ? panelPreference : 0; }

PlatformNotice platformNotice(std::string_view osCode, bool decimalComma, int bypassDecimalTest,
                              int bypassPlatformTest) {
    std::string_view code = osCode.substr(0, 2);
    bool firstWording = code == "98" || code == "NT" || code == "95";
    bool secondWording = code == "2K" || code == "XP" || code == "VI" || code == "SE" || code == "W7" || code == "Wx";
    if (!firstWording && !secondWording)
        return bypassPlatformTest == 1 ? PlatformNotice::None : PlatformNotice::Platform;
    if (!decimalComma || bypassDecimalTest == 1) return PlatformNotice::None;
    return firstWording ? PlatformNotice::DecimalFirstWording : PlatformNotice::DecimalSecondWording;
}

void startUp(const BoardLinks& board) {
    SharedValues& v = board.values;
    forms::Form& logo = board.logo;
    // The start looks at the program folder's files and WIN.INI again and again: a
    // name found once is not looked for again (except across the first-use dialogs).
    std::optional<platform::KeepFoundNames> keepFound(std::in_place);

    v.computerName = Get_ComputerName();
    if (!board.takeInstanceLock()) {
        platform::msgBox("There can only be one instance of KIV", platform::Icon::Critical);
        board.closeAndEnd();
    }
    ProgramVersion version = thisProgramVersion();
    v.versionText = versionText(version);
    v.buildDate = version.buildDate;
    forms::showPointer(forms::kPointerDefault);
    logo.setCaption("KIV Switchboard - " + v.versionText);

    getOS(v);
    logo.setHeight(placement::heightForPlatform(kLogoHeight, v.osCode));
    if (v.platformCode() != "XP") checkUserAccountControl(v);
    // The monitor probe runs while the start is recorded and the panel placed
    // (and, started as the switchboard was made, while the panel was built);
    // nothing between shows a message or a form.
    std::optional<MonitorProbe> probeHere;
    MonitorProbe* probe = board.probeAhead ? board.probeAhead : &probeHere.emplace(v);
    recordStart(v);

    positionPanel(board, probe);
    v.pagePictureScale = kPagePictureScale;
    v.startFolder = platform::currentFolder();
    {
        StartFolderLooks startFolder(v);
        logo["mnuVersion"].setEnabled(startFolder.exists("KIVVERSION.EXE"));
        checkInstallation(board, startFolder);
        formPaths(v);
        setDeveloperMode(board, startFolder);
    }

    std::optional<std::vector<std::string>> controlLines;  // as the version gate read them
    if (!FileExists(v.controlIniPath)) {
        keepFound.reset();
        FirstUse(board);
        keepFound.emplace();
    } else {
        controlLines = versionGate(board);
    }
    settings::StartRecord start = startRecord(v);
    // One reading of the settings for the rewrite of the run counters (a reading of
    // the same file into the same settings just before it could only give the
    // values it gives again), from the version gate's lines when it read them: the
    // file is the one it read, nothing having run in between.
    if (controlLines)
        settings::ReadControlIni(v.startFolder, v.control, true, start, *controlLines);
    else
        settings::ReadControlIni(v.startFolder, v.control, true, start);
    afterControlSettings(board);

    auto now = platform::now();
    settings::EnsureDefaultProjectOptions(v.projectOptionsPath, {dateText(now), timeText(now)}, v.versionText,
                                          platform::currentFolder());
    logo["cmdAnlib"].setToolTip(score_files::SetAnlibToolTip(v.control.preferenceFilePath));
    v.intl = score_files::ReadIntlFormat();

    logo.show();
    settings::ReadProjectOptions(v.projectOptionsPath, v.control.libPath, v.project);
    placement::WinIniWrite(placement::kKeyInitialFolder, v.project.musicFolder);
    platformTests(v);
    score_files::LibPrefTest({v.control.libPath, v.control.preferenceFilePath, v.control.bypassLibTest1},
                             v.controlIniPath);
    applyEnabling(logo, v, EnablingGroup::Second);
    logo["tabLogo"].setTab(firstTab(v.project.panelPreference));
    cleanNamesFiles(v);
}

}  // namespace kiv::shell
