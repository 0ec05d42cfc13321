/*
 * Runs the panel that analyzes the fonts of the selected EPS files, changes a font name and moves
 * FONTINIT code in them, and starts KIVEPS02.EXE. The form is a table of named controls; the
 * constructor ties their events to methods, and the shared frame supplies the selection, the paths
 * and the progress display. Fonts picked from the list land in two text boxes, which change()
 * turns into the order for a fix. A fix goes through each file twice, first to gather facts and
 * then to convert, and replaces the file only at the end. Analysis and fix both report through a
 * summary that is shown when they finish.
 */
#include "epsfx_panel.h"

#include "font_analysis.h"

#include "common/date_time_text.h"
#include "common/eps/line_tokenizer.h"
#include "common/eps/score_eps_check.h"
#include "common/eps/word_line_walk.h"
#include "common/file_paths.h"
#include "common/launch/run_and_wait.h"
#include "common/vb_numbers.h"
#include "platform/clock.h"
#include "platform/desktop_services.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/palette.h"
#include "platform/program_end.h"

namespace kivepsfx {
namespace eps = kiv::eps;
namespace fm = kiv::forms;
namespace platform = kiv::platform;
using fm::ControlDef;
using fm::Event;
using fm::Kind;

namespace {

using kiv::forms::kYellow;
constexpr std::string_view kGuard[] = {"KivEpsFx cannot be run by itself."};
// load() asks for "libPath=" by this same spelling, so the two must be changed together.
constexpr std::string_view kIniKeys[] = {"WorkDrive=", "ScorePath=", "PreferenceFilePath=", "NotepadPath=", "libPath="};
constexpr std::string_view kWithSelection[] = {"cmdAnalyze"};
// Disabled during a run and an analysis, so that neither starts twice on one report.
constexpr std::string_view kDuringRuns[] = {"cmdAnalyze",          "Command1",    "Command2",  "Command3",
                                            "chkChangeFontFromTo", "txtFontFrom", "txtFontTo", "optFontScore",
                                            "optFontWindows"};
// Serves both as the first entry of the font list and as the text picked() compares with, so it
// must differ from every font entry.
constexpr std::string_view kCancelEntry = "----  Cancel";

// The settings by which the shared frame runs this panel. Controls are found by name, so the names
// given here and in the lists above must be those of epsFxForm().
const eps::EpsToolRow kRow{
    .title = "KivEpsFx - Fix EPS file - ",
    .guard = kGuard,
    .iniKeys = kIniKeys,
    .globalKeys = eps::kToolGlobalKeys,
    .inputError = eps::InputErrorForm::TwoLines,
    .fontPreferenceRefusal =
        "This version of KIVEPSFX is not yet capable to work with .FMT files. Use .PSC files "
        "(set this as a project option)",
    .selection = eps::epsSelection(false, true, eps::kEpsViewer, kiv::launch::kExecCmdSilent),
    .controls = {.select = "cmdSelectFiles", .view = "cmdViewNames", .exitMenu = {}},
    .alsoWithSelection = kWithSelection,
    .otherButtons = kDuringRuns,
    .emptySelectionTip = false,
    .currentFileTip = "Double-Click this area to see first EPS file ",
    .currentFileTipBareName = true,
    .showsFirstName = true,
};

// Puts a control on a tab page. One without a container goes straight onto SSTab1, as cmdRun does;
// one that names a frame, as txtFontFrom names fraOptions, keeps it and still gets the page
// number.
ControlDef on(int page, ControlDef c) {
    c.container = c.container.empty() ? "SSTab1" : c.container;
    c.page = page;
    return c;
}

// Hands the current local time to a formatter such as kiv::dateText. The clock is read anew at
// each call.
std::string now(std::string (*part)(const platform::LocalDateTime&)) { return part(platform::now()); }

}  // namespace

// The names are the link to the rest of the class: handlers and methods look controls up by these
// strings, so a renamed control must be renamed there too. lstFontNames starts hidden at the same
// left, top and width as fraOptions, because the picker shows one in place of the other.
fm::FormDef epsFxForm() {
    fm::FormDef def{
        .name = "frmKivEpsFx",
        .border = fm::Border::FixedDialog,
        .controls =
            {
                {.kind = Kind::Button,
                 .name = "cmdSelectFiles",
                 .caption = "Select file(s)",
                 .left = 120,
                 .top = 120,
                 .width = 1815,
                 .height = 495,
                 .toolTip = "A fast way to create a names file is to drop a selection from Explorer to this button."},
                {.kind = Kind::Button,
                 .name = "cmdViewNames",
                 .caption = "View names",
                 .left = 2040,
                 .top = 120,
                 .width = 1815,
                 .height = 495},
                {.kind = Kind::Frame,
                 .name = "fraCurrentFile",
                 .caption = "[Current file]",
                 .left = 120,
                 .top = 720,
                 .width = 8250,
                 .height = 1335},
                {.kind = Kind::TextBox,
                 .name = "txtCurrentFile",
                 .left = 120,
                 .top = 240,
                 .width = 8010,
                 .height = 315,
                 .container = "fraCurrentFile",
                 .locked = true,
                 .backColor = kYellow,
                 .alignment = 2},
                {.kind = Kind::Label,
                 .name = "Label1",
                 .caption = "[...]",
                 .left = 120,
                 .top = 630,
                 .width = 8010,
                 .height = 255,
                 .container = "fraCurrentFile"},
                {.kind = Kind::ProgressBar,
                 .name = "panFlood",
                 .left = 120,
                 .top = 930,
                 .width = 8010,
                 .height = 255,
                 .container = "fraCurrentFile",
                 .min = 0,
                 .max = 100},
                {.kind = Kind::Tabs,
                 .name = "SSTab1",
                 .left = 120,
                 .top = 2160,
                 .width = 8250,
                 .height = 3255,
                 .items = {"Move Fontinit", "Font change", "Fix statusdict"}},
                on(0, {.kind = Kind::Label,
                       .name = "Label2",
                       .caption = "This moves embedded FONTINIT activation forward in the EPS file. It is required for "
                                  "the Icelandic character set.",
                       .left = 240,
                       .top = 480,
                       .width = 7700,
                       .height = 735}),
                on(0, {.kind = Kind::Button,
                       .name = "cmdRun",
                       .caption = "Run",
                       .left = 6720,
                       .top = 2520,
                       .width = 1215,
                       .height = 495}),
                on(1, {.kind = Kind::Button,
                       .name = "cmdAnalyze",
                       .caption = "Analyze",
                       .left = 240,
                       .top = 480,
                       .width = 1215,
                       .height = 495}),
                on(1, {.kind = Kind::Frame,
                       .name = "fraOptions",
                       .caption = "Options",
                       .left = 1560,
                       .top = 420,
                       .width = 6500,
                       .height = 1500}),
                on(1, {.kind = Kind::CheckBox,
                       .name = "chkChangeFontFromTo",
                       .caption = "Change font from ",
                       .left = 120,
                       .top = 300,
                       .width = 2000,
                       .height = 255,
                       .toolTip = "Cannot be reset...",
                       .value = 1,
                       .container = "fraOptions"}),
                on(1, {.kind = Kind::TextBox,
                       .name = "txtFontFrom",
                       .left = 2160,
                       .top = 270,
                       .width = 2600,
                       .height = 315,
                       .toolTip = "Click to select a font.",
                       .container = "fraOptions",
                       .locked = true}),
                on(1, {.kind = Kind::TextBox,
                       .name = "txtFontTo",
                       .left = 2160,
                       .top = 690,
                       .width = 2600,
                       .height = 315,
                       .toolTip = "Click to select a font.",
                       .container = "fraOptions",
                       .locked = true}),
                on(1, {.kind = Kind::Option,
                       .name = "optFontScore",
                       .caption = "to Score font",
                       .left = 4900,
                       .top = 600,
                       .width = 1500,
                       .height = 255,
                       .value = 1,
                       .container = "fraOptions"}),
                on(1, {.kind = Kind::Option,
                       .name = "optFontWindows",
                       .caption = "to Windows font",
                       .left = 4900,
                       .top = 960,
                       .width = 1500,
                       .height = 255,
                       .container = "fraOptions"}),
                on(1, {.kind = Kind::ListBox,
                       .name = "lstFontNames",
                       .left = 1560,
                       .top = 420,
                       .width = 6500,
                       .height = 2000,
                       .toolTip = "Select a font from this list or select Cancel at the top of the list.",
                       .visible = false}),
                on(1, {.kind = Kind::Button,
                       .name = "Command1",
                       .caption = "Run",
                       .left = 5400,
                       .top = 2520,
                       .width = 1215,
                       .height = 495}),
                on(1, {.kind = Kind::Button,
                       .name = "Command2",
                       .caption = "Return",
                       .left = 6720,
                       .top = 2520,
                       .width = 1215,
                       .height = 495}),
                on(2, {.kind = Kind::Frame, .name = "Frame4", .left = 240, .top = 420, .width = 7700, .height = 1800}),
                on(2,
                   {.kind = Kind::Label,
                    .name = "Label4",
                    .caption = "Call the separate program KivEPS02 to remove the 'statusdict' command from EPS files.",
                    .left = 120,
                    .top = 240,
                    .width = 7400,
                    .height = 495,
                    .container = "Frame4"}),
                on(2, {.kind = Kind::Label,
                       .name = "Label5",
                       .caption = "Score insert the 'statusdict' command when the vertical image is higher than about "
                                  "10 inches. This has some undesirable effect when passing the EPS file to InDesign "
                                  "and PDFcreator.",
                       .left = 120,
                       .top = 840,
                       .width = 7400,
                       .height = 855,
                       .container = "Frame4"}),
                on(2, {.kind = Kind::Button,
                       .name = "Command3",
                       .caption = "KivEps02",
                       .left = 6720,
                       .top = 2520,
                       .width = 1215,
                       .height = 495}),
                {.kind = Kind::Button,
                 .name = "cmdReturn",
                 .caption = "Return",
                 .left = 7155,
                 .top = 5520,
                 .width = 1215,
                 .height = 495},
            },
    };
    // The frame constants are outer sizes, so the border's share is taken off to get the client
    // area. That share is worked out from the form itself, hence after the definition is filled
    // in.
    def.clientWidth = eps::kFrameWidth - fm::frameWidth(def);
    def.clientHeight = kPanelHeight - fm::frameHeight(def);
    return def;
}

// Both Run buttons, cmdRun on the first page and Command1 on the second, start the same fix(),
// which does not look at the page shown. The font lists are not loaded here but in load(), when
// the form loads.
EpsFxPanel::EpsFxPanel() : frame_(epsFxForm(), kRow) {
    fm::Form& f = frame_.form();
    frame_.onLoad([this] { load(); });
    f.on("cmdAnalyze", Event::Click, [this] { analyze(); });
    f.on("cmdRun", Event::Click, [this] { fix(); });
    f.on("Command1", Event::Click, [this] { fix(); });
    f.on("Command2", Event::Click, [] { platform::endProgram(); });
    f.on("Command3", Event::Click, [this] { kivEps02(); });
    // The box starts at 1 and a click puts it back to 1, so it cannot be switched off by hand and
    // change() keeps reporting the font change as wanted.
    f.on("chkChangeFontFromTo", Event::Click, [this] {
        fm::Form& form = frame_.form();
        form["chkChangeFontFromTo"].setValue(1);
        form["txtFontFrom"].setEnabled(true);
        form["txtFontTo"].setEnabled(true);
    });
    f.on("txtFontFrom", Event::Click, [this] { openPicker(true); });
    f.on("txtFontTo", Event::Click, [this] { openPicker(false); });
    // The choice is taken when the mouse button is released; moving through the list with the
    // keyboard does not call picked().
    f.on("lstFontNames", Event::MouseUp, [this] { picked(); });
}

// The frame is started before its ini values are asked for. Both font lists are read once here, so
// a font installed later is not offered until the panel is loaded again.
void EpsFxPanel::load() {
    frame_.start();
    pscFonts_ = kiv::score_files::LoadFontMetricTable(eps::valueOf(frame_.ini(), "libPath="), {.stopAtInvalid = true});
    windowsFonts_ = platform::screenFonts();
    frame_.setSelectedFileButtons();
    frame_.form()["SSTab1"].setTab(0);
}

// Turns the two characters at the head of a list entry back into a name: "07" gives entry 7 of the
// table. The range test keeps the index within 0 to 99, which relies on the table having 100
// places. An empty result means no font.
std::string EpsFxPanel::pscFontName(std::string_view number) const {
    if (number == "  ") return {};
    double n = kiv::vbVal(number);
    if (n < 0 || n > 99) return {};
    return pscFonts_[static_cast<std::size_t>(n)];
}

// Fills the list and shows it in place of the options. The font to change from is always chosen
// among the PostScript fonts; the one to change to comes from the Windows fonts when optFontScore
// is not set.
void EpsFxPanel::openPicker(bool from) {
    fm::Form& f = frame_.form();
    f["fraOptions"].setVisible(false);
    fm::Control& list = f["lstFontNames"];
    list.clear();
    list.addItem(std::string(kCancelEntry));
    if (from || f["optFontScore"].value() == 1) {
        for (std::size_t n = 0; n < pscFonts_.size(); ++n)
            if (!pscFonts_[n].empty()) {
                // Numbers below 10 get a leading zero, 7 giving "07  " and 12 giving "12  " before
                // the name, because picked() cuts off exactly two characters to find the font
                // again. Empty places in the table are skipped, so the position in the list is not
                // the font number.
                std::string item = n < 10 ? std::string(1, '0') : std::string();
                item += std::to_string(n);
                item += "  ";
                item += pscFonts_[n];
                list.addItem(item);
            }
    } else {
        for (const std::string& name : windowsFonts_) list.addItem(name);
    }
    list.setHeight(4000);
    list.setVisible(true);
    // picked() gets no argument, so this tells it which of the two boxes the choice belongs to.
    pickingFrom_ = from;
}

// Ends what openPicker() began: the list goes and the options come back, whatever was chosen. With
// Cancel, both boxes keep their text. The option buttons sit in the hidden frame while the list is
// open, so optFontScore still has the value the list was filled by.
void EpsFxPanel::picked() {
    fm::Form& f = frame_.form();
    fm::Control& list = f["lstFontNames"];
    list.setVisible(false);
    int i = list.listIndex();
    // A negative index means that no entry is selected, and counts as Cancel.
    std::string entry = i >= 0 ? list.list(i) : std::string(kCancelEntry);
    if (entry != kCancelEntry) {
        if (pickingFrom_) {
            // The name is looked up by its number, so the box gets the bare name without the
            // digits and blanks of the entry.
            f["txtFontFrom"].setText(pscFontName(entry.substr(0, 2)));
        } else if (f["optFontScore"].value() == 1) {
            f["txtFontTo"].setText(pscFontName(entry.substr(0, 2)));
        } else {
            // A Windows name is taken as it is listed. One with blanks, such as "Times New Roman",
            // can therefore stand in the box, and is refused only when fix() starts.
            f["txtFontTo"].setText(entry);
            platform::msgBox(
                "Note that the Windows font name will be set. \r\n"
                "However, this is an UNTESTED feature at this moment.\r\n"
                "The font name may NOT be recognized by your graphic application.",
                platform::Icon::Information);
        }
    }
    f["fraOptions"].setVisible(true);
}

// The common end of analyze() and fix(), undoing the hourglass and the setCancel(true) they begin
// with. A path that returns after those two calls without coming here would leave the panel in its
// running state.
void EpsFxPanel::finishRun() {
    fm::Form& f = frame_.form();
    f["fraCurrentFile"].setCaption("File being processed");
    f["Label1"].setCaption("");
    fm::doEvents();
    fm::showPointer(fm::kPointerDefault);
    frame_.setCancel(false);
}

// Reads the order from the controls at the moment of the call. fix() checks one reading and
// fixFile() takes another for each file; they agree because these controls are disabled during a
// run.
FontChange EpsFxPanel::change() {
    fm::Form& f = frame_.form();
    return {f["chkChangeFontFromTo"].value() == 1, f["txtFontFrom"].text(), f["txtFontTo"].text()};
}

// The program gets no arguments, as it finds the selection by itself. The file is checked before
// the panel is hidden, so a missing program leaves the panel on the screen with a message;
// otherwise the panel comes back once ExecCmd returns.
void EpsFxPanel::kivEps02() {
    std::string path = eps::inStartFolder(frame_.paths(), "KIVEPS02.EXE");
    if (!kiv::FileExists(path)) {
        platform::msgBox("Installation error. File not found:\r\n" + path, platform::Icon::Information);
        return;
    }
    frame_.form().hide();
    kiv::launch::ExecCmd(path, kiv::launch::kExecCmdSilent);
    frame_.form().show();
}

// Only reads the EPS files. One FontUsage collects over the whole selection, so the report can be
// made only after the last file, and a fatal fault on the way means that no report is added.
void EpsFxPanel::analyze() {
    fm::Form& f = frame_.form();
    fm::showPointer(fm::kPointerHourglass);
    eps::SummaryReport summary(eps::inStartFolder(frame_.paths(), kSummary), std::string(kSummary),
                               eps::summaryTitle("KivEpsFx - EPS analysis - " + frame_.version()), frame_.selection());
    frame_.setCancel(true);
    FontUsage usage;
    // Kept outside the loops so that its storage is used again. It holds views and not copies, so
    // each line's tokens are handed to usage.line() before the walk moves on.
    std::vector<std::string_view> tokens;
    std::vector<std::string> names = frame_.selection();
    int n = static_cast<int>(names.size());
    for (int i = 0; i < n; ++i) {
        const std::string& path = names[i];
        frame_.showFile(i + 1, n, path);
        fm::Control& bar = frame_.progressBar();
        bar.setValue(0);
        f["Label1"].setCaption("Analysis");
        const std::string bytes = eps::readScorePrint(path, {}, eps::InputErrorForm::TwoLines);
        // Must come before the first line of the file, so that what is recorded is booked under
        // this path.
        usage.startFile(path);
        // Only a line holding one of the words can be recorded; the others are passed in bulk.
        eps::WordLineWalk walk(bytes, FontUsage::kRecordedWords, 2);
        // A stop can have up to three reasons, each tested by itself: a line whose number is set
        // in first, to be checked as SCORE output; a line to look at for fonts; and a percentage
        // to show, negative when there is none.
        for (eps::LineStop stop; walk.next(stop);) {
            if (stop.first != 0)
                if (auto fault = eps::scoreEpsFault(static_cast<int>(stop.first), stop.line.text)) eps::fatal(*fault);
            // A stop made for another reason gives an empty view here, so its line is neither
            // trimmed nor split. Splitting is left to the lines that mayRecord() lets through.
            if (std::string_view trimmed = stop.look ? eps::trimBlanks(stop.line.text) : std::string_view();
                FontUsage::mayRecord(trimmed)) {
                eps::tokenize(trimmed, tokens);
                usage.line(tokens);
            }
            if (stop.percent >= 0) frame_.showProgress(bar, stop.percent);
        }
        bar.setValue(100);
    }
    // The report is given the number of files itself, so the summary is finished with write() and
    // not with close(n) as in fix().
    for (std::string& line : usage.report(n)) summary.add(std::move(line));
    summary.write();
    frame_.viewFile(summary.path());
    finishRun();
}

// All refusals come before the hourglass, the summary and setCancel(true), so they can simply
// return without finishRun(), and the last summary is not touched.
void EpsFxPanel::fix() {
    FontChange c = change();
    // A box is empty when nothing was picked yet or when pscFontName() found no name for the
    // number.
    if (c.on && (c.from.empty() || c.to.empty())) {
        platform::msgBox("Select the font to change and the font to change it to on the tab 'Font change'.",
                         platform::Icon::Information);
        return;
    }
    // The new name goes into a PostScript program: it must be one name.
    if (c.on && !validFontName(c.to)) {
        platform::msgBox("The font name '" + c.to +
                             "' cannot be written into an EPS file: a PostScript name has "
                             "no blanks and none of the characters ( ) < > [ ] { } / %.",
                         platform::Icon::Information);
        return;
    }
    fm::showPointer(fm::kPointerHourglass);
    eps::SummaryReport summary(eps::inStartFolder(frame_.paths(), kSummary), std::string(kSummary),
                               eps::summaryTitle("KivEpsFx - Fix EPS file - " + frame_.version()), frame_.selection());
    frame_.setCancel(true);
    std::vector<std::string> names = frame_.selection();
    int n = static_cast<int>(names.size());
    // The result is not used, since fixFile() writes each outcome to the summary itself. A file
    // that is skipped or cannot be rewritten does not keep the next ones from their turn.
    for (int i = 0; i < n; ++i) fixFile(names[i], i + 1, n, summary);
    summary.close(n, {.emptyLine = false, .printed = true});
    frame_.viewFile(summary.path());
    finishRun();
}

// Gives true only when the file was replaced. The input is read once into memory; the prescan
// decides whether and how to convert, and nothing is written before the whole new text exists, so
// every earlier exit leaves the file untouched.
bool EpsFxPanel::fixFile(const std::string& path, int i, int n, eps::SummaryReport& summary) {
    fm::Form& f = frame_.form();
    frame_.showFile(i, n, path);
    f["panFlood"].setValue(0);
    f["Label1"].setCaption("Prescan");
    fm::doEvents();
    const std::string bytes = eps::readScorePrint(path, {}, eps::InputErrorForm::TwoLines);
    // Both passes use this one vector: the prescan's findings describe these lines, so convert()
    // must be given the same ones, unchanged.
    std::vector<eps::EpsLine> lines = eps::splitEpsLines(bytes);
    FontChange c = change();
    eps::FileProgress prescanned(static_cast<std::int64_t>(bytes.size()));
    // Makes the callback that a pass calls with the length of each line. It refers to the
    // FileProgress and does not copy it, so that object must be a named local that outlives the
    // pass. Each pass has its own, since each counts the file's bytes from the start. A negative
    // percentage means there is nothing to show.
    auto progress = [&](eps::FileProgress& p) {
        return [&](std::size_t length) {
            if (int percent = p.line(length); percent >= 0) frame_.showProgress(percent);
        };
    };
    Prescan p = prescan(lines, c, progress(prescanned));
    // Tested before the findings are used for anything: without its closing record, the end of the
    // FONTINIT code is not known, and it could not be moved as a block.
    if (p.unterminated)
        eps::fatal(
            "There is an error in the inserted FONTINIT.PSC code.\r\nIt was not properly terminated by the "
            "record:\r\n\r\n% this must be here to end the file");
    f["panFlood"].setValue(100);
    if (!needsConversion(p, c)) {
        summary.add("No need for conversion. . . . . . . . . " + path);
        return false;
    }
    Moves moves = movesOf(p);
    // Two kinds of obstacle are kept apart. A reason from leftWhole() leaves the entire file as it
    // is, while moves.whyNot below only keeps the FONTINIT code in its place and lets the rest of
    // the conversion go on.
    if (auto reason = leftWhole(p, moves, c)) {
        summary.add("Not converted, " + *reason + ": " + path);
        return false;
    }
    // Added before the conversion is made, so a file whose replacement fails has this line in the
    // summary and the "Not converted" line after it.
    summary.add("Conversion of file. . . . . . . . . . . " + path);
    if (moves.whyNot) summary.add("FONTINIT code left in place, " + *moves.whyNot + ": " + path);
    // The bar starts again from 0, as the copy phase goes through the same bytes a second time.
    f["panFlood"].setValue(0);
    f["Label1"].setCaption("Copy phase");
    fm::doEvents();
    eps::FileProgress copied(static_cast<std::int64_t>(bytes.size()));
    std::string converted = convert(lines, p, moves, c, now(kiv::dateText), now(kiv::timeText), progress(copied));
    f["panFlood"].setValue(100);
    fm::doEvents();
    // The converted file replaces the input at once, or the input stays as it was.
    if (!platform::replaceFile(path, converted)) {
        // Unlike the unterminated FONTINIT code above, this goes to the summary and not to
        // fatal(), and the run carries on with the next file.
        summary.add("Not converted, the file could not be rewritten: " + path);
        return false;
    }
    // The number was counted by the prescan, not by convert(), and is reported only once the new
    // file is in place.
    summary.add("Number of font changes. . . . . . . . ." + std::string(" ") + std::to_string(p.fontUses) + " ");
    return true;
}

}  // namespace kivepsfx
