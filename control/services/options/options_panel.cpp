/*
 * Runs the global options panel: it fills the controls, keeps the shared values in step with
 * clicks, and holds the caller until the panel closes. The constructor ties events to handlers;
 * showing the form fires load, which clears everything, applies the control settings and the
 * project file, and then derives paths, enabled buttons and text tables. Results go into the
 * structures reached through links_, which the launcher shares. The steps of load depend on each
 * other through controls and through links_, so their order matters.
 */
#include "options_panel.h"

#include "control/services/diagnostics_box.h"

#include "common/file_paths.h"
#include "common/launch/help_and_engine.h"
#include "common/placement/panel_placement.h"
#include "common/settings/key_value_reader.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/forms/application.h"
#include "platform/message.h"
#include "platform/text_lines.h"

#include <cstdio>
#include <exception>

namespace kiv::services {
namespace {

using forms::Event;

// From the link profile on, a step that fails is skipped and the load goes on.
template <class Step>
void tolerant(Step&& step) {
    // Changes made before the exception stay in place, so a step may be left half done. Only
    // exceptions derived from std::exception are swallowed; others leave load.
    try {
        step();
    } catch (const std::exception&) {
    }
}

// Pairs a key of the project file with the control that shows it. Both are views of string
// literals, so the tables own nothing.
struct FieldKey {
    std::string_view key;  // upper-cased, as the reader compares it
    std::string_view field;
};
// Keys whose value goes into a field as it stands.
constexpr FieldKey kFieldKeys[] = {
    {"PROJECT", "txtProjectName"},
    {"MUSDIRECTORY", "txtInitialMusFolder"},
    {"PREFEREDSUFFIX", "txtPreferredSuffix"},
    {"PAGENUMBERFONT", "txtPageFont"},
    {"PAGENUMBERSIZE", "txtPageSize"},
    {"PAGENUMBERLENGTH", "txtPageLength"},
    {"BARNUMBERFONT", "txtBarFont"},
    {"BARNUMBERSIZE", "txtBarSize"},
    {"PLATENUMBER", "txtPlateText"},
    {"PLATENUMBERFONT", "txtPlateFont"},
    {"PLATENUMBERSIZE", "txtPlateSize"},
    {"REHEARSALFONT", "txtRehearsalFont"},
    {"REHEARSALSIZE", "txtRehearsalSize"},
    {"LYRICSFONT", "txtLyricsFont"},
    {"LYRICSSIZE", "txtLyricsSize"},
};
// Keys whose field takes the first 4 characters without trailing blanks.
constexpr FieldKey kFingerKeys[] = {
    {"FINGERFONTLH", "txtFingerFontLH"},
    {"FINGERSIZELH", "txtFingerSizeLH"},
    {"FINGERFONTRH", "txtFingerFontRH"},
    {"FINGERSIZERH", "txtFingerSizeRH"},
};
// Keys whose option takes the value as a truth value.
constexpr FieldKey kOptionKeys[] = {
    {"KIVSPLITDOS", "optKivSplitDOS"},
    {"KIVSPLITWINDOWS", "optKivSplitWindows"},
    {"KIVINPUTDOS", "optKivInputDOS"},
    {"KIVINPUTWINDOWS", "optKivInputWindows"},
};

// Emptied before each load, so that a key absent from the project file leaves a blank field and
// not the text of an earlier load.
constexpr std::string_view kClearedFields[] = {
    "txtProjectName",  "txtInitialMusFolder", "txtPreferredSuffix", "txtLibFolder",     "txtCode9TextPath",
    "txtPageFont",     "txtPageSize",         "txtPageLength",      "txtBarFont",       "txtBarSize",
    "txtPlateFont",    "txtPlateSize",        "txtPlateText",       "txtRehearsalFont", "txtRehearsalSize",
    "txtFingerFontLH", "txtFingerSizeLH",     "txtFingerFontRH",    "txtFingerSizeRH",  "txtLyricsFont",
    "txtLyricsSize",   "txtLascorPath",       "txtGlobalAccsPath",  "txtLJpath",        "txtAFMpath",
    "txtScorLibWin",   "txtFontLibWin",
};

constexpr std::string_view kViewTip = "View/edit this file. Path is ";

// Looks in the start folder and stops at the first missing name. An empty list counts as present.
bool allExist(const ShellValues& shell, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        if (!FileExists(inStartFolder(shell, n))) return false;
    return true;
}

}  // namespace

// The handlers hold this pointer, so the panel must keep its address for as long as the form can
// raise events.
GlobalOptionsPanel::GlobalOptionsPanel(OptionsPanelLinks links) : links_(std::move(links)), form_(globalOptionsForm()) {
    form_.on(Event::Load, [this] { load(); });
    form_.on(Event::Unload, [this] { links_.open = false; });  // whatever unloads it, the launcher stops waiting
    form_.on(Event::DblClick,
             [this] { DiagnosticsBox(links_.options.musicFolder, inStartFolder(links_.shell, names::kNamesFile)); });
    form_.on("lblInitialFolder", Event::DblClick, [this] { launch::Help("MUSdirectory", links_.shell.osCode); });
    form_.on("lblPreferredSuffix", Event::DblClick, [this] { launch::Help("PreferedSuffix", links_.shell.osCode); });
    form_.on("fraLibraryWin", Event::Click, [this] { launch::Help("Resolution", links_.shell.osCode); });
    form_.on("optFontPreferenceFMT", Event::Click, [this] { links_.values.fontPreference = "FMT"; });
    form_.on("optFontPreferencePSC", Event::Click, [this] { links_.values.fontPreference = "PSC"; });
    // One handler serves all three options; the index of the clicked one is the value stored.
    form_.on("optPanelPreference", Event::Click,
             [this](forms::EventArgs& e) { links_.options.panelPreference = static_cast<std::int16_t>(e.index); });
    form_.on("optKivInputDOS", Event::Click, [this] { links_.values.inputProcessorLetter = 'D'; });
    form_.on("optKivInputWindows", Event::Click, [this] { links_.values.inputProcessorLetter = 'W'; });
    form_.on("chkBypassDecimalTest", Event::Click, [this] {
        links_.options.bypassDecimalTest = static_cast<std::int16_t>(form_["chkBypassDecimalTest"].value());
    });
    form_.on("chkBypassPlatformTest", Event::Click, [this] {
        links_.options.bypassPlatformTest = static_cast<std::int16_t>(form_["chkBypassPlatformTest"].value());
    });
    wireViews();
    wireEditors();
}

// The flag goes up before the form is shown. Set afterwards, it would overwrite the false of a
// form already unloaded during show, and the wait would not end.
void GlobalOptionsPanel::showAndWait() {
    links_.open = true;
    forms::doEvents();
    form_.show();
    forms::waitUntil([this] { return !links_.open; });
}

std::string GlobalOptionsPanel::projectPath() const {
    return inStartFolder(links_.shell, settings::kProjectOptionsName);
}
std::string GlobalOptionsPanel::text(std::string_view control) { return form_[control].text(); }
void GlobalOptionsPanel::setText(std::string_view control, std::string text) {
    form_[control].setText(std::move(text));
}
// Any value but 0 counts as on.
bool GlobalOptionsPanel::on(std::string_view control) { return form_[control].value() != 0; }

// The library folder is set before libraryPaths reads it back from its field. The project file
// comes after clearFields, which would wipe its values, and before the steps that may overrule it.
// selection precedes findPrintScr, and loadTextTables follows both, since it needs the paths they
// leave behind.
void GlobalOptionsPanel::load() {
    openPanel(form_, links_.shell, links_.launcher.hide, kGlobalOptionsHeight);
    forms::showPointer(forms::kPointerDefault);
    clearFields();
    setText("txtLibFolder", links_.control.libPath);
    preferenceButtons();
    winScoreButtons();
    tolerant([&] { scoreEngine(); });
    readProjectFile();
    // clearFields has reset these options and the project file may have set them again, so the
    // boxes are brought up to date only now.
    tolerant([&] { form_["chkBypassDecimalTest"].setValue(links_.options.bypassDecimalTest); });
    tolerant([&] { form_["chkBypassPlatformTest"].setValue(links_.options.bypassPlatformTest); });
    tolerant([&] { libraryPaths(); });
    tolerant([&] { selection(); });
    tolerant([&] { findPrintScr(); });
    tolerant([&] {
        // Kept in a member as well as tested, so that the path outlives this step.
        printInLibPath_ = text("txtLibFolder") + "\\PRINT.SCR";
        form_["txtPRINTinLIB"].setEnabled(FileExists(printInLibPath_));
    });
    tolerant([&] { splitVersions(); });
    tolerant([&] { inputFrame(); });
    tolerant([&] { loadTextTables(); });
    tolerant([&] { loadWinScoreTables(); });
    tolerant([&] { showFontName(); });
    tolerant([&] { outsideToolPaths(); });
    tolerant([&] {
        form_["SSTab1"].setTab(kGeneralTab);
        form_["SSTab2"].setTab(0);
        form_["SSTab3"].setTab(0);
    });
}

// Brings controls and shared options to the state that holds when the project file is silent: page
// numbers at the side and top, no bar-number place, both bypasses off.
void GlobalOptionsPanel::clearFields() {
    for (std::string_view name : kClearedFields) setText(name, {});
    // Left empty until libraryPaths works out the path anew.
    links_.options.code9Path.clear();
    form_["optPageNumberSide"].setValue(1);
    form_["optPageNumberTop"].setValue(1);
    for (std::string_view name :
         {"optPageNumberCenter", "optPageNumberBottom", "optBarNumberFirst", "optBarNumberEach", "optBarNumberNone"})
        form_[name].setValue(0);
    // Off for now; preferenceButtons and libraryPaths decide whether they come back.
    form_["cmdViewCode9"].setEnabled(false);
    form_["cmdViewPref"].setEnabled(false);
    links_.options.bypassDecimalTest = 0;
    links_.options.bypassPlatformTest = 0;
}

// The preference file's name becomes its button's caption.
void GlobalOptionsPanel::preferenceButtons() {
    std::string name = withoutPath(links_.control.preferenceFilePath);
    // With no preference file configured, the buttons stay disabled as clearFields left them and
    // the caption keeps its placeholder.
    if (name.empty()) return;
    // Enabled on the strength of the name alone. libraryPaths later replaces this with a test that
    // the files exist.
    form_["cmdViewPref"].setEnabled(true);
    form_["cmdViewCode9"].setEnabled(true);
    form_["cmdViewPref"].setCaption(name);
}

void GlobalOptionsPanel::winScoreButtons() {
    const settings::ControlSettings& c = links_.control;
    setText("txtScorLibWin", c.winScoreScorLibPath);
    setText("txtFontLibWin", c.winScoreFontLibPath);
    forms::Control& pref = form_["cmdViewPrefWin"];
    pref.setEnabled(FileExists(c.winScorePrefPath));
    // Reads the result of the file test back from the button. The tip below is set in either case,
    // so it shows where the file was looked for.
    if (pref.enabled()) pref.setCaption(upperCase(withoutPath(c.winScorePrefPath)));
    pref.setToolTip(std::string(kViewTip) + c.winScorePrefPath);
    std::string code9 = c.winScoreScorLibPath + "\\CODE9.DAT";
    forms::Control& code9Button = form_["cmdViewCode9Win"];
    code9Button.setEnabled(FileExists(code9));
    code9Button.setToolTip(std::string(kViewTip) + code9);
}

// The ScoreEngine's dialects as its dispatcher's link profile names them.
void GlobalOptionsPanel::scoreEngine() {
    // Path and options are reset first, because each early return below leaves them as they are at
    // that point: no engine means a blank path, no profile means a path with both options
    // disabled.
    setText("txtScoreEnginePath", {});
    form_["optScoreEngine3"].setEnabled(false);
    form_["optScoreEngine4"].setEnabled(false);
    const std::string& engine = links_.control.scoreEngineProgramPath;
    if (!FileExists(engine)) return;
    setText("txtScoreEnginePath", engine);
    // The profile is expected beside the engine program.
    std::string profile = justPath(engine) + "ScoreEngineLinkProfile.TXT";
    if (!FileExists(profile)) return;
    auto lines = platform::readLines(profile);
    if (!lines) return;
    for (const std::string& line : *lines) {
        // Matches part of a line and minds upper and lower case. A line containing
        // "\SCORE.EXE,1000" enables Score3 whatever folder precedes it, and separate lines can
        // enable both options.
        if (line.find("\\SCORE.EXE,1000") != std::string::npos) form_["optScoreEngine3"].setEnabled(true);
        if (line.find("\\SCOR4.EXE,1005") != std::string::npos) form_["optScoreEngine4"].setEnabled(true);
    }
}

void GlobalOptionsPanel::readProjectFile() {
    std::string path = projectPath();
    auto lines = platform::readLines(path);
    if (!lines) {
        // Has to end the program, because the lines are dereferenced right after this block.
        platform::showAndEnd({path + " could not be opened for input. Hit Enter to abort"});
    }
    auto entries = settings::parseKeyValueLines(*lines, settings::kProjectOptionsRules, [](const std::string& line) {
        platform::msgBox("ignored invalid command in KIVPROJ.PRO: " + line);
    });
    // Entries are guarded one by one: a value that makes a step throw costs that entry alone, and
    // the following ones are still applied.
    for (const settings::KeyValueLine& e : entries) tolerant([&] { applyEntry(e.key, e.value); });
}

// Tries the three tables first, then the keys that need handling of their own. The comparison is
// exact, so the key must arrive upper-cased. A key found nowhere is passed over without a message.
void GlobalOptionsPanel::applyEntry(const std::string& key, const std::string& value) {
    for (const FieldKey& k : kFieldKeys)
        if (key == k.key) return setText(k.field, value);
    for (const FieldKey& k : kFingerKeys)
        if (key == k.key) return setText(k.field, trimRight(value.substr(0, 4)));
    for (const FieldKey& k : kOptionKeys) {
        if (key != k.key) continue;
        auto truth = textToBoolean(value);
        // A value that reads as neither true nor false leaves the option as it was.
        if (!truth) return;
        form_[k.field].setValue(*truth ? 1 : 0);
        // The letter follows a true value only. A false one switches its option off but leaves the
        // letter alone, so the other key can still decide it.
        if (*truth && key == "KIVINPUTDOS") links_.values.inputProcessorLetter = 'D';
        if (*truth && key == "KIVINPUTWINDOWS") links_.values.inputProcessorLetter = 'W';
        return;
    }
    settings::ProjectOptionValues& o = links_.options;
    OptionsPanelValues& v = links_.values;
    if (key == "PAGENUMBERPLACE") {
        pageNumberPlace(upperCase(value));
    } else if (key == "BARNUMBERPLACE") {
        std::string place = upperCase(value);
        // Another word matches none of the three, and the options keep the state from clearFields.
        if (place == "FIRST") form_["optBarNumberFirst"].setValue(1);
        if (place == "EACH") form_["optBarNumberEach"].setValue(1);
        if (place == "NONE") form_["optBarNumberNone"].setValue(1);
    } else if (key == "STAFFRANGE") {
        o.staffRange = settings::projectInteger(value, o.staffRange);
        // Compares the text, not the number: only "32" selects opt32, while "100" or a malformed
        // value selects opt99.
        form_[value == "32" ? "opt32" : "opt99"].setValue(1);
    } else if (key == "PANELPREFERENCE") {
        o.panelPreference = settings::projectInteger(value, o.panelPreference);
        // The option array has the indexes 0 to 2. A number outside them stays stored but selects
        // no button.
        if (o.panelPreference >= 0 && o.panelPreference <= 2)
            form_("optPanelPreference", o.panelPreference).setValue(1);
    } else if (key == "BYPASSDECIMALTEST") {
        o.bypassDecimalTest = settings::projectInteger(value, o.bypassDecimalTest);
    } else if (key == "BYPASSPLATFORMTEST") {
        o.bypassPlatformTest = settings::projectInteger(value, o.bypassPlatformTest);
    } else if (key == "WARNONPATHLENGTH") {
        // Any number other than 0 turns the warning on.
        v.warnOnPathLength = vbVal(value, ValRule::SettingsValue) != 0;
        form_["chkWarnOnPathLength"].setValue(settings::projectInteger(value, 0));
    } else if (key == "FONTPREFERENCE") {
        v.fontPreference = value;
        // An exact comparison, so "psc" in lower case selects .FMT, while the shared value keeps
        // the text as written.
        form_[value == "PSC" ? "optFontPreferencePSC" : "optFontPreferenceFMT"].setValue(1);
    } else if (key == "SCOREENGINEPREFERENCE") {
        v.scoreEnginePreference = value;
        form_[value == "3" ? "optScoreEngine3" : "optScoreEngine4"].setValue(1);
    }
}

// Splits a joined word into its two parts: "CENTERTOP" gives CENTER and TOP. A bare "SIDE" is
// allowed and leaves the vertical choice as it was.
void GlobalOptionsPanel::pageNumberPlace(const std::string& value) {
    for (std::string_view horizontal : {"CENTER", "SIDE"}) {
        if (!startsWith(value, horizontal)) continue;
        std::string_view vertical = std::string_view(value).substr(horizontal.size());
        // Tested before any option is touched, so a word like "SIDELEFT" changes nothing instead
        // of setting half the place.
        if (!vertical.empty() && vertical != "TOP" && vertical != "BOTTOM") return;
        form_[horizontal == "CENTER" ? "optPageNumberCenter" : "optPageNumberSide"].setValue(1);
        if (vertical == "TOP") form_["optPageNumberTop"].setValue(1);
        if (vertical == "BOTTOM") form_["optPageNumberBottom"].setValue(1);
        return;
    }
}

// Derives the CODE9.DAT path from the folder shown in the field: "C:\LIB" gives
// "C:\LIB\CODE9.DAT". The path is also stored in the shared options, where loadTextTables picks it
// up.
void GlobalOptionsPanel::libraryPaths() {
    const std::string& pref = links_.control.preferenceFilePath;
    std::string code9 = text("txtLibFolder") + "\\CODE9.DAT";
    setText("txtCode9TextPath", code9);
    form_["cmdViewCode9"].setToolTip(std::string(kViewTip) + code9 + " ");
    links_.options.code9Path = code9;
    // The file test has the last word and may disable what preferenceButtons enabled before.
    form_["cmdViewCode9"].setEnabled(FileExists(code9));
    form_["cmdViewPref"].setEnabled(FileExists(pref));
    form_["cmdViewPref"].setToolTip(std::string(kViewTip) + pref);
}

// Reloads the shared table of selected files. The button it enables or disables is more than
// display: findPrintScr reads that state as the sign of a usable selection.
void GlobalOptionsPanel::selection() {
    names::NamesTable& names = links_.names;
    names::LoadNamesTable(names, inStartFolder(links_.shell, names::kNamesFile), names::kSwitchboardNames,
                          [this](const std::string& path) { viewFile(links_.shell, path); });
    form_["cmdGlobalSetFolder"].setEnabled(names.valid);
    // The tip quotes the first name, so the table must not be empty.
    if (names.count > 0)
        form_["cmdGlobalSetFolder"].setToolTip(
            "This will set the Initial folder to the path prefix of the first file in NAMES.KIV: " + names.names[0]);
}

// PRINT.SCR: beside the selection unless that is SCORE's own folder, else in SCORE's folder.
void GlobalOptionsPanel::findPrintScr() {
    // A reference into the shared values: clearing it below drops the result of an earlier load
    // even if nothing is found this time.
    std::string& path = links_.values.printScrPath;
    form_["cmdPrintScr"].setEnabled(false);
    path.clear();
    const names::NamesTable& names = links_.names;
    // Needs a valid selection whose first name carries a folder; a bare file name goes straight to
    // SCORE's folder.
    if (form_["cmdGlobalSetFolder"].enabled() && names.count > 0 && justPath(names.names[0]) != "") {
        std::string folder = justPath(names.names[0]);
        setText("txtPRINTpathNames", folder);
        std::string upper = upperCase(folder);
        // The folder keeps its closing backslash, which the endings rely on: "c:\score\" is
        // upper-cased and matches, "C:\SCORES\" does not.
        bool scoreFolder = upper.ends_with("\\SCORE\\") || upper.ends_with("\\SCOR4\\");
        if (FileExists(folder + "PRINT.SCR") && !scoreFolder) path = folder + "PRINT.SCR";
    }
    const std::string& score = links_.control.scorePath;
    // Also reached when the selection lies in SCORE's own folder, since the path is still empty
    // then.
    if (path.empty() && !justPath(score).empty() && FileExists(justPath(score) + "PRINT.SCR"))
        path = justPath(score) + "PRINT.SCR";
    if (path.empty()) return;
    form_["cmdPrintScr"].setEnabled(true);
    form_["cmdPrintScr"].setToolTip("View/edit this file. Path  is " + path);
}

// Runs after the project file has been applied, so that a single installed version overrules the
// stored choice. With neither present, the options keep their values.
void GlobalOptionsPanel::splitVersions() {
    const ShellValues& s = links_.shell;
    bool dos = allExist(s, {"KIVSPLIT.BAT", "KIVSPLI1.EXE", "KIVSPLI2.EXE"});
    bool windows = allExist(s, {"KIVSPLI5.EXE", "KIVSPLI6.EXE"});
    forms::Control& frame = form_["fraKivSplit"];
    // The frame is open to clicks only when both versions exist; with one version its option is
    // set below and cannot be changed.
    frame.setEnabled(dos && windows);
    if (dos && windows) {
        frame.setCaption("KivSplit - both DOS and Windows version are present");
    } else if (dos) {
        frame.setCaption("KivSplit - only the DOS version is present");
        form_["optKivSplitDOS"].setValue(1);
    } else if (windows) {
        frame.setCaption("KivSplit - only the Windows version is present");
        form_["optKivSplitWindows"].setValue(1);
    } else {
        frame.setCaption("KivSplit - neither version is present");
    }
}

// Outside developer mode the frame is hidden and the programs are not looked for.
void GlobalOptionsPanel::inputFrame() {
    forms::Control& frame = form_["fraKivInput"];
    frame.setVisible(links_.shell.developerMode);
    if (!links_.shell.developerMode) return;
    bool present = allExist(links_.shell, {"KIVINPUTW.EXE", "KIVCW.EXE"});
    frame.setCaption(present ? "KivInput (Windows) - is present" : "KivInput (Windows) - is NOT present");
}

// Uses the CODE9.DAT path from libraryPaths and the PRINT.SCR path from findPrintScr, so both must
// have run in this load.
void GlobalOptionsPanel::loadTextTables() {
    scoreTables_ = score_files::LoadScoreTextFiles(links_.control.preferenceFilePath, links_.options.code9Path,
                                                   links_.values.printScrPath);
}

void GlobalOptionsPanel::loadWinScoreTables() {
    const settings::ControlSettings& c = links_.control;
    winScoreTables_ = score_files::LoadWinScoreTextFiles(c.winScorePrefPath, c.winScoreScorLibPath + "\\CODE9.DAT");
}

// "_05" names font 5 of the library.
void GlobalOptionsPanel::showFontName() {
    std::string font = text("txtLyricsFont");
    // Skips the mark and reads two characters at most: "_05" gives "05", so 5 and the name at
    // index 5. The name table must cover the indexes 0 to 99.
    double n = vbVal(font.size() > 1 ? std::string_view(font).substr(1, 2) : std::string_view{});
    setText("txtFontName", n >= 0 && n <= 99 ? links_.fontNames[static_cast<std::size_t>(n)] : std::string{});
}

// Copies paths from the control settings as they stand, without testing that they exist. A blank
// path shows as a blank field.
void GlobalOptionsPanel::outsideToolPaths() {
    const settings::ControlSettings& c = links_.control;
    setText("txtAFMpath", c.afmFilesPath);
    setText("txtGlobalAccsPath", c.accsPath);
    setText("txtLJpath", c.ljPath);
    setText("txtBeamPath", c.beamPath);
    setText("txtMidScorPath", c.midiScorPath);
    setText("txtLascorPath", c.lascorPath);
    setText("txtSeps4idPath", c.seps4idProgramPath);
}

}  // namespace kiv::services
