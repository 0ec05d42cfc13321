/*
 * Runs the lyrics window: it loads settings and the file selection, analyses the selected files
 * and writes the reports. Control moves from load to analyze, which fills analysis_ and enables
 * Run, and from there through runChecks to extract, which works from analysis_. Both reports go to
 * the same file in the program folder, so the later one replaces the earlier. The user's choices
 * live in the form's fields while the window is open; load reads the profile into them, and Return
 * or Exit writes it back from them.
 */
#include "xlyr_panel.h"

#include "extraction_report.h"
#include "kivxlyr_rows.h"
#include "lyric_table.h"
#include "music_file.h"
#include "xlyr_form.h"

#include "common/date_time_text.h"
#include "common/file_paths.h"
#include "common/launch/folder_pick.h"
#include "common/launch/run_and_wait.h"
#include "common/program_version.h"
#include "common/settings/key_value_reader.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/replacing_file.h"
#include "platform/text_lines.h"

namespace kivxlyr {
namespace forms = kiv::forms;
namespace platform = kiv::platform;
using forms::Event;
using platform::Icon;

namespace {

using kiv::kCrLf;
constexpr const char* kProfile = "KIVXLYR.PRO";
constexpr const char* kReport = "$IVXLYR.TXT";

using kiv::platform::fatal;

// The last line gets its line end as well, and no lines give an empty text.
std::string withCrlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + kCrLf;
    return text;
}

}  // namespace

// clang-format off
XlyrPanel::XlyrPanel()
    : panel_(xlyrForm(), kSelection, {.select = "cmdSelectFiles", .view = "cmdViewNames", .exit = {}, .exitMenu = {}}),
      form_(panel_.form()) {
    // The handlers hold `this`, so the panel must stay where it is until the form closes; main
    // keeps its temporary alive for the whole of run.
    panel_.onLoad([this] { load(); });
    panel_.onNamesLoaded([this](const kiv::names::NamesTable& names) { setViewButtons(names); });
    // The profile has to be written first, since endProgram finishes the run. Return and Exit
    // share this handler.
    auto end = [this] {
        writeProfile(profileLines(currentProfile(), kiv::versionText(kiv::thisProgramVersion()), dateTime()));
        platform::endProgram();
    };
    form_.on("cmdReturn", Event::Click, end);
    form_.on("mnuExit", Event::Click, end);
    form_.on("txtMaxSyllable", Event::Click, [this] { askMaxSyllable(); });
    form_.on("txtIncludeRefrains", Event::Click, [this] { askRefrains(); });
    form_.on("txtCopyFolder", Event::Click, [this] { askCopyFolder(); });
    // Only the report sorted by system has a commented form. The check mark itself is kept while
    // the box is disabled, which is why extract asks for enabled and value together.
    form_.on("optSortByRefrain", Event::Click, [this] { form_["chkCommentReport"].setEnabled(false); });
    form_.on("optSortBySystem", Event::Click, [this] { form_["chkCommentReport"].setEnabled(true); });
    form_.on("mnuHelp", Event::Click, [this] { form_["lblHelp"].setVisible(true); });
    form_.on("lblHelp", Event::Click, [this] { form_["lblHelp"].setVisible(false); });
    form_.on("mnuLastReport", Event::Click,
             [this] { kiv::tools::viewFile(kViewer, panel_.inStartFolder(kReport), panel_.context().osCode); });
    form_.on("cmdAnalyze", Event::Click, [this] { analyze(); });
    // Run switches itself off after one extraction, and analyze is what switches it on again, so a
    // second run needs a new analysis.
    form_.on("cmdRun", Event::Click, [this] {
        if (!runChecks()) return;
        extract();
        form_["cmdRun"].setEnabled(false);
    });
}

// The clock is read once, so date and time cannot fall on two sides of midnight.
std::string XlyrPanel::dateTime() const {
    auto now = platform::now();
    return kiv::dateText(now) + " - " + kiv::timeText(now);
}

// The order matters: readINI gives the library folder for the font table, getMasterProfile gives
// the font preference and the font field that the steps below use, and the user profile is in
// place before the names are loaded.
void XlyrPanel::load() {
    panel_.fitToPlatform(kPanelHeight);
    form_.setCaption("KivXlyr - Lyrics extraction " + kiv::versionText(kiv::thisProgramVersion()));
    panel_.takeStartFolder();
    readINI();
    getMasterProfile();
    if (fontPreference_ != "PSC")
        fatal("This version of KIVXLYR is not yet capable to work with .FMT files. Use .PSC files (set this as a "
              "project option)");
    fontNames_ = kiv::score_files::LoadFontMetricTable(libPath_);
    std::string font = form_["txtLyricsFont"].text();
    // Leading underscores are skipped: "_05" and "__05" both give "05" and so font 5. With
    // underscores alone or nothing in the field, min keeps substr inside the text and the digits
    // are empty.
    std::string digits = font.substr(std::min(font.find_first_not_of('_'), font.size()));
    int number = static_cast<int>(kiv::vbVal(digits));
    form_["txtFontName"].setText(number >= 0 && number < 100 ? fontNames_[static_cast<std::size_t>(number)] : "");
    if (kiv::FileExists(panel_.inStartFolder(kProfile))) {
        auto lines = platform::readLines(panel_.inStartFolder(kProfile));
        if (!lines) fatal("Failed to create KIVXLYR.PRO", platform::kInformation);
        // Reading raises timesExecuted by one and the end handler writes that number back, so the
        // profile must be read once per start.
        readProfileLines(*lines, profile_);
        applyProfile();
    } else {
        writeProfile(initialProfileLines(dateTime()));
    }
    panel_.loadNames();
    // A report left from an earlier start may be a lyrics report; the entry opens up once analyze
    // has written its own.
    form_["mnuLastReport"].setEnabled(false);
}

void XlyrPanel::readINI() {
    auto lines = platform::readLines(panel_.inStartFolder("KIVCNTRL.INI"));
    // fatal is relied on not to return: the next line uses *lines without another test.
    if (!lines) fatal("Could not locate KIVCNTRL.INI");
    auto entries = kiv::settings::parseKeyValueLines(*lines, kiv::settings::kExactKeyRules);
    if (auto v = kiv::settings::lastValue(entries, kiv::settings::kExactKeyRules, "libPath")) libPath_ = *v;
}

void XlyrPanel::getMasterProfile() {
    auto lines = platform::readLines(panel_.inStartFolder("KIVPROJ.PRO"));
    if (!lines) fatal("Logical error reading KIV project profile.");
    const auto& rules = kiv::settings::kMasterProfileRules;
    auto entries = kiv::settings::parseKeyValueLines(*lines, rules);
    auto& context = panel_.context();
    // Entries are taken in their order, so a repeated key ends with its last value; keys not named
    // here are passed over.
    for (const auto& e : entries) {
        if (e.key == "MUSDIRECTORY") context.musicFolder = e.value;
        else if (e.key == "PREFEREDSUFFIX") context.suffix = e.value;
        else if (e.key == "LYRICSFONT") form_["txtLyricsFont"].setText(e.value);
        else if (e.key == "LYRICSSIZE") form_["txtLyricsSize"].setText(e.value);
        else if (e.key == "FONTPREFERENCE") fontPreference_ = e.value;
    }
}

void XlyrPanel::setViewButtons(const kiv::names::NamesTable& names) {
    // After a names file that did not load, the panel keeps showing the previous selection.
    if (names.count < 1) return;
    const std::string& first = names.names[0];
    form_["txtCurrentFile"].setText(first);
    form_["cmdViewNames"].setToolTip(names.count == 1 ? "One Score file selected: " + first + " "
                                                      : std::to_string(names.count) +
                                                            " Score files selected. The first is " + first + " ");
    // A selection marked not valid is still named in the field and the hint, but can be neither
    // viewed nor analysed.
    form_["cmdViewNames"].setEnabled(names.valid);
    form_["cmdAnalyze"].setEnabled(names.valid);
}

void XlyrPanel::applyProfile() {
    form_["txtMaxSyllable"].setText(profile_.maxSyllable);
    form_["chkSpaceAnalyze"].setValue(profile_.spaceAnalyze);
    form_["chkCopyNoLyrics"].setValue(profile_.copyNoLyrics);
    form_["txtCopyFolder"].setText(profile_.copyFolder);
    form_["chkOverwrite"].setValue(profile_.overwrite);
    form_["chkCommentReport"].setValue(profile_.commentedReport);
    form_[profile_.sortBySystem ? "optSortBySystem" : "optSortByRefrain"].setValue(1);
    // Set here as well, so the state does not hang on whether setting an option runs its Click
    // handler.
    form_["chkCommentReport"].setEnabled(profile_.sortBySystem);
    form_["txtIncludeRefrains"].setText(profile_.includeRefrains);
    // refrains_ holds the numbers of the text in the field and must change with it, as extract
    // passes both on.
    refrains_ = checkRefrains(profile_.includeRefrains).refrains;
}

XlyrProfile XlyrPanel::currentProfile() const {
    // Starts from the loaded profile so that values without a field, such as timesExecuted, are
    // kept.
    XlyrProfile p = profile_;
    auto& f = const_cast<kiv::forms::Form&>(form_);
    p.maxSyllable = f["txtMaxSyllable"].text();
    p.spaceAnalyze = f["chkSpaceAnalyze"].value();
    p.copyNoLyrics = f["chkCopyNoLyrics"].value();
    p.copyFolder = f["txtCopyFolder"].text();
    p.overwrite = f["chkOverwrite"].value();
    p.sortBySystem = f["optSortBySystem"].value() == 1;
    p.commentedReport = f["chkCommentReport"].value();
    p.includeRefrains = f["txtIncludeRefrains"].text();
    return p;
}

void XlyrPanel::writeProfile(const std::vector<std::string>& lines) {
    if (!platform::replaceFile(panel_.inStartFolder(kProfile), withCrlf(lines)))
        fatal("File KIVXLYR.PRO could not be created");
}

void XlyrPanel::askMaxSyllable() {
    auto answer = platform::inputBox(
        "Text items longer than this (font prefix excluded) will not be considered as a potential syllable.", "",
        form_["txtMaxSyllable"].text());
    // The field takes the answer as typed: a blank in it is no digit.
    std::string text = answer.value_or("");
    // Cancel and an empty answer both give 0. "12a" and "1 2" are refused and give 20.
    if (kiv::trimBlanks(text).empty()) {
        text = "0";
    } else if (text.find_first_not_of("0123456789") != std::string::npos) {
        platform::msgBox("Only digits are allowed. Assumed 20", platform::kInformation);
        text = "20";
    }
    form_["txtMaxSyllable"].setText(text);
}

void XlyrPanel::askRefrains() {
    auto answer = platform::inputBox(std::string("Enter ALL or refrain numbers separated by comma, i.e. 1,3,12.") +
                                         kCrLf + "Refrains are counted from top to bottom per system.",
                                     "", form_["txtIncludeRefrains"].text());
    // Capitals let "all" pass as ALL. Cancel gives an empty text, which checkRefrains accepts as
    // no filter; "1;2" is refused and becomes ALL.
    std::string text = kiv::trimBlanks(kiv::upperCase(answer.value_or("")));
    if (text != "ALL" && !checkRefrains(text).ok) {
        platform::msgBox("Invalid input in: " + text + kCrLf + "Assumed ALL.", platform::kInformation);
        text = "ALL";
    }
    form_["txtIncludeRefrains"].setText(text);
    refrains_ = checkRefrains(text).refrains;
}

void XlyrPanel::askCopyFolder() {
    const std::string& osCode = panel_.context().osCode;
    kiv::launch::FolderChoice choice = kiv::launch::pickFolder(
        {.picker = panel_.inStartFolder(kiv::launch::kFolderPicker),
         .remark = "Select folder to copy KivXlyr input without lyrics. Filenames will be identical.",
         .startFolder = panel_.context().startFolder,
         .answerFile = panel_.inStartFolder(kiv::launch::kFolderAnswerFile),
         .run = [&](const std::string& c) { kiv::launch::ShellAndWait(c, osCode, kShell); },
         .hide = &form_});
    // Done before the outcome is looked at, so the early return below has the pointer reset too.
    forms::showPointer(forms::kPointerDefault);
    // This outcome leaves the copy folder as it was; anything else that is not an answer ends the
    // program.
    if (choice.outcome == kiv::launch::PickOutcome::CommaRefused) return;
    if (choice.outcome != kiv::launch::PickOutcome::Answered)
        fatal("Failed to create folder file", platform::kInformation);
    form_["txtCopyFolder"].setText(choice.folder);
}

void XlyrPanel::analyze() {
    forms::BusyPointer busy;
    // The results of an earlier analysis are dropped first, or its systems and lyric entries would
    // mix with the new ones.
    analysis_ = {};
    form_["cmdAnalyze"].setEnabled(false);
    std::vector<std::string> files = panel_.selectedNames();
    int maxSyllable = static_cast<int>(kiv::vbVal(form_["txtMaxSyllable"].text()));
    std::vector<kiv::music::Item> items;
    for (std::size_t i = 0; i < files.size(); ++i) {
        int file = static_cast<int>(i) + 1;
        readFile(files[i], items);
        // classify is handed the systems, so those of this file must be entered before its items
        // are classified.
        establishSystems(analysis_.systems, items, file);
        for (const kiv::music::Item& item : items) {
            if (classify(item, file, maxSyllable, analysis_.systems, analysis_.table) != Classified::FontModifier)
                continue;
            // This ends the program before the new report is opened, so an earlier report file
            // stays as it was.
            fatal("A syllable has an in-text font modifier. This program does not support this situation." +
                  std::string(kCrLf) + "File = " + files[i] + kCrLf + "Syllable = " + item.text + kCrLf +
                  "Staff = " + kiv::vbPlain(item.par[2], kiv::Precision::Single) + kCrLf +
                  "Par3 = " + kiv::vbPlain(item.par[3], kiv::Precision::Single) + kCrLf +
                  "Par4 = " + kiv::vbPlain(item.par[4], kiv::Precision::Single));
        }
    }
    qualifyLines(analysis_.table);
    sortLyrics(analysis_.table);
    ReportSettings settings{kiv::versionText(kiv::thisProgramVersion()), dateTime(), form_["txtCurrentFile"].text(),
                            form_["txtMaxSyllable"].text(), form_["chkSpaceAnalyze"].value() == 1,
                            form_["txtLyricsSize"].text(), form_["txtLyricsFont"].text(),
                            form_["txtFontName"].text(), files, &fontNames_};
    std::string path = panel_.inStartFolder(kReport);
    platform::ReplacingFile report(path);
    // Besides writing the report, this fills the lines and mixedLines of analysis_; extract works
    // from the first and runChecks asks about the second.
    bool noSyllables = printLyrics(analysis_, settings, [&](std::string_view line) { report.writeLine(line); });
    if (!report.commit()) fatal("Failed to create a temporary workfile. Error=75");
    // Run works from the lyric lines and the systems: the syllables and the lines
    // left out are not held for it.
    bool syllables = !analysis_.table.empty();
    // The flag above is taken while the table still has its entries; from here on the table is
    // empty.
    analysis_.table = {};
    analysis_.rejected = {};
    analysis_.systems.firstRow = {};
    if (noSyllables)
        platform::msgBox("This (group of) file(s) has no potential syllables", platform::kInformation);
    else
        kiv::tools::viewFile(kViewer, path, panel_.context().osCode);
    busy.done();
    form_["cmdRun"].setEnabled(syllables && panel_.names().valid);
    form_["cmdAnalyze"].setEnabled(true);
    form_["mnuLastReport"].setEnabled(true);
}

// Tells the user the first problem found and returns false; true means extract may go on. `tell`
// returns false so that message and refusal are one statement.
bool XlyrPanel::runChecks() {
    auto tell = [](const std::string& text) {
        platform::msgBox(text, platform::kInformation);
        return false;
    };
    std::string size = kiv::trimBlanks(form_["txtLyricsSize"].text());
    std::string font = form_["txtLyricsFont"].text();
    if (size.empty()) return tell("No size defined");
    if (!kiv::isNumericText(size)) return tell("Size not numeric");
    if (kiv::trimBlanks(font).empty()) return tell("No font defined");
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // One underscore or two before exactly two digits: "_05" and "__05" pass, while "_5", "05" and
    // "_05 " with a blank do not.
    bool valid = (font.size() == 3 && font[0] == '_' && isDigit(font[1]) && isDigit(font[2])) ||
                 (font.size() == 4 && font.starts_with("__") && isDigit(font[2]) && isDigit(font[3]));
    if (!valid) return tell("Invalid font");
    // The count comes from the last analysis. Cancel stops without a further message, OK goes on
    // to the remaining checks.
    if (analysis_.mixedLines != 0) {
        std::string text = "Note that there are lines (" + std::to_string(analysis_.mixedLines) +
                           ") with mixed size/fonts." + kCrLf + "See the analysis output for details." + kCrLf +
                           "Current size filter = " + form_["txtLyricsSize"].text() + kCrLf +
                           "Current font filter = " + font + "  " + form_["txtFontName"].text() + kCrLf +
                           "On continuation (OK), lines with a different size/font will be ignored." + kCrLf +
                           "Note that individual syllables with a different size/font other than the first of a "
                           "line are included.";
        if (platform::msgBox(text, Icon::Exclamation, platform::Buttons::OKCancel) == platform::Answer::Cancel)
            return false;
    }
    for (const std::string& name : panel_.selectedNames())
        if (!kiv::FileExists(name)) return tell("One or more of the selected files does not exist.");
    // With copying off, folder and overwrite are not looked at. Targets keep the bare file name:
    // C:\MUS\SONG.MUS is looked for as SONG.MUS in the copy folder, and finding it stops the run
    // unless Overwrite is set.
    if (form_["chkCopyNoLyrics"].value() == 1) {
        std::string folder = form_["txtCopyFolder"].text();
        if (folder.empty()) return tell("No output folder defined");
        if (!platform::folderExists(folder)) return tell("Output folder does not exist: " + folder);
        if (form_["chkOverwrite"].value() != 1)
            for (const std::string& name : panel_.selectedNames())
                if (kiv::FileExists(kiv::inFolder(folder, kiv::withoutPath(name))))
                    return tell(std::string("One or more of the target files already exists.") + kCrLf +
                                "You must either set the Overwrite option or remove (backup) the file(s) about to be "
                                "overwritten.");
    }
    return true;
}

void XlyrPanel::extract() {
    // The lyrics report overwrites the analysis report in the same file, so the menu entry for the
    // latter has nothing to show until the next analysis.
    form_["mnuLastReport"].setEnabled(false);
    ExtractionSettings s{kiv::versionText(kiv::thisProgramVersion()),
                         dateTime(),
                         form_["txtCurrentFile"].text(),
                         form_["txtIncludeRefrains"].text(),
                         refrains_,
                         form_["optSortByRefrain"].value() == 1,
                         form_["chkCommentReport"].enabled() && form_["chkCommentReport"].value() == 1,
                         form_["txtLyricsSize"].text(),
                         form_["txtLyricsFont"].text(),
                         form_["txtFontName"].text(),
                         panel_.selectedNames()};
    std::string path = panel_.inStartFolder(kReport);
    platform::ReplacingFile report(path);
    editRefrains(analysis_, s, [&](std::string_view line) { report.writeLine(line); });
    if (!report.commit()) fatal("Failed to create a temporary workfile. Error=Path/File access error");
    kiv::tools::viewFile(kViewer, path, panel_.context().osCode);
}

// clang-format on
}  // namespace kivxlyr
