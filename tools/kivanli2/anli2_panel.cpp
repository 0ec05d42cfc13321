/*
 * Runs the dialog that turns the library summary into pages of sample music. Loading takes the
 * library folder from the control file first, because the libraries of the summary are then
 * checked against it; those that are kept feed the page builder when Run is pressed. The form's
 * text fields are the shared state for layout, prefix and folders, and the handlers read them back
 * from there. A new prefix or output folder, a finished run and a deletion are each followed by a
 * fresh count of the pages present.
 */
#include "anli2_panel.h"

#include "kivanli2_rows.h"
#include "sample_pages.h"

#include "common/command_text.h"
#include "common/date_time_text.h"
#include "common/file_paths.h"
#include "common/launch/folder_answer.h"
#include "common/launch/folder_pick.h"
#include "common/launch/run_and_wait.h"
#include "common/music/music_writer.h"
#include "common/placement/panel_placement.h"
#include "common/placement/win_ini_keys.h"
#include "common/program_version.h"
#include "common/settings/key_value_reader.h"
#include "common/strings.h"
#include "common/tools/tool_panel.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/palette.h"
#include "platform/program_end.h"
#include "platform/program_start.h"
#include "platform/run_inputs.h"
#include "platform/text_lines.h"

#include <cmath>

namespace kivanli2 {
namespace {

using kiv::forms::ControlDef;
using kiv::forms::Event;
using kiv::forms::Kind;
using kiv::platform::Icon;

// Used for the platform fit on load. The form definition states its client height of 6180
// separately, so resizing the panel concerns both numbers.
constexpr int kPanelHeight = 6660;
using kiv::forms::kPaleYellow;
constexpr const char* kSummary = "KIVANLIB.SUM";
// Optional input, unlike the summary: without it a run writes the symbol pages alone.
constexpr const char* kWorkFile = "KIVANLIB.WK2";
// Must itself be four capital letters, since prefixClick runs its letter check on this fallback
// too.
constexpr const char* kDefaultPrefix = "DRAW";
// The line break of the program's composed messages: one form in every box.
using kiv::kCrLf;

using kiv::platform::fatal;
using kiv::platform::inform;

// The tool tip of a path field: the path when it is at least 7 characters long.
std::string pathTip(const std::string& path) { return path.size() >= 7 ? path : std::string{}; }

}  // namespace

// The control names are the strings by which the handlers are attached and the fields looked up,
// so a renamed control has to be renamed there as well. The notice label lies inside Frame1 and is
// placed relative to it.
kiv::forms::FormDef anli2Form() {
    auto label = [](const char* name, const char* caption, int left, int top, const char* tip = "") {
        return ControlDef{.kind = Kind::Label,
                          .name = name,
                          .caption = caption,
                          .left = left,
                          .top = top,
                          .width = 1800,
                          .height = 255,
                          .toolTip = tip};
    };
    // Locked against typing: a click asks for the new value, and the handler stores it after its
    // checks. That is why a run can convert these texts without checking them again.
    auto input = [](const char* name, const char* text, int left, int top, int width) {
        return ControlDef{.kind = Kind::TextBox,
                          .name = name,
                          .caption = text,
                          .left = left,
                          .top = top,
                          .width = width,
                          .height = 285,
                          .locked = true};
    };
    // Pale yellow marks the fields that have no click handler and merely show results.
    auto display = [](const char* name, int left, int top, int width) {
        return ControlDef{.kind = Kind::TextBox,
                          .name = name,
                          .left = left,
                          .top = top,
                          .width = width,
                          .height = 285,
                          .locked = true,
                          .backColor = kPaleYellow};
    };
    // The buttons share one row, so a caller gives just the left position.
    auto button = [](const char* name, const char* caption, int left, const char* tip = "") {
        return ControlDef{.kind = Kind::Button,
                          .name = name,
                          .caption = caption,
                          .left = left,
                          .top = 5340,
                          .width = 1455,
                          .height = 495,
                          .toolTip = tip};
    };
    // This caption stands until load replaces it with the program version.
    kiv::forms::FormDef def{.name = "KivAnliF",
                            .caption = "[KivAnlib ...]",
                            .clientWidth = 9600,
                            .clientHeight = 6180,
                            .border = kiv::forms::Border::FixedDialog};
    // clang-format off
    def.controls = {
        label("Label1", "Staff size", 120, 150, "Note that staves will be invisible and that the size affects the viewed symbol."),
        input("txtStaffSize", "1", 2040, 120, 855),
        label("Label2", "Staves per page", 120, 570, "There can be from 1 to 32 invisible staves per page. The vertical page size is 11 inch."),
        input("txtStavesPerPage", "5", 2040, 540, 855),
        label("Label3", "Symbols per staff", 120, 990, "This many symbols will be evenly distributed from horizontal position 5 to 195."),
        input("txtSymbolsPerStaff", "10", 2040, 960, 855),
        label("Label4", "Input path", 120, 1410, "To modify this path adapt global parameter."),
        display("txtLibeIn", 2040, 1380, 2700),
        label("Label5", "Output path", 120, 1830, "Output MUS files go to this path."),
        input("txtLibeOut", "", 2040, 1800, 2700),
        label("Label6", "Prefix", 120, 2250, "Four letters indicating the output filename prefix. It is followed by four digits starting at 0001."),
        input("txtPrefix", kDefaultPrefix, 2040, 2220, 855),
        label("Label7", "DRW files", 5040, 150, "As found in the control file."),
        display("txtNumberFiles", 6960, 120, 2400),
        label("Label8", "Members", 5040, 570, "As found in the control file."),
        display("txtNumberMembers", 6960, 540, 2400),
        label("Label9", "Sample files present", 5040, 990, "Number DRW of files present"),
        display("txtNumberMUS", 6960, 960, 2400),
        label("Label10", "First filename", 5040, 1410),
        display("txtFileFirst", 6960, 1380, 2400),
        label("Label11", "Last filename", 5040, 1830),
        display("txtFileLast", 6960, 1800, 2400),
        ControlDef{.kind = Kind::CheckBox, .name = "chkShowResult", .caption = "Show result with SCORE", .left = 5040,
                   .top = 2220, .width = 3000, .height = 285, .value = 1},
        ControlDef{.kind = Kind::Frame, .name = "Frame1", .caption = "Notice", .left = 120, .top = 2760,
                   .width = 9240, .height = 2340},
        ControlDef{.kind = Kind::Label, .name = "lblNotice",
                   .caption = "While Phase 1 of KivAnlib provides a summary of SCORE(4) PSC and WinScore FMT files, "
                              "Phase 2 will only visualize SCORE(4) information.",
                   .left = 120, .top = 300, .width = 9000, .height = 1900, .container = "Frame1"},
        button("Command1", "Run", 120),
        button("cmdDeleteDRW", "Delete DRW's", 2520, "Delete DRW's in current output path. "),
        button("cmdHelp", "Help", 4920),
        button("Command2", "Return", 7320),
    };
    // clang-format on
    return def;
}

// Attaches the handlers but reads no file; the start-up work waits for the form's Load event.
Anli2Panel::Anli2Panel() : form_(anli2Form()) {
    form_.on(Event::Load, [this] { load(); });
    form_.on(Event::DblClick, [] { inform("Compile date: " + kiv::thisProgramVersion().buildDate); });
    form_.on("txtStaffSize", Event::Click, [this] { staffSizeClick(); });
    form_.on("txtStavesPerPage", Event::Click, [this] { stavesClick(); });
    form_.on("txtSymbolsPerStaff", Event::Click, [this] { symbolsClick(); });
    form_.on("txtPrefix", Event::Click, [this] { prefixClick(); });
    form_.on("txtLibeOut", Event::Click, [this] { outputClick(); });
    form_.on("Command1", Event::Click, [this] { runClick(); });
    form_.on("cmdDeleteDRW", Event::Click, [this] { deleteClick(); });
    form_.on("cmdHelp", Event::Click, [this] { Help("KivAnlib"); });
    form_.on("Command2", Event::Click, [] { kiv::platform::endProgram(); });
}

void Anli2Panel::run() {
    form_.show();
    kiv::forms::run();
}

// The order matters. The start folder must be known before the log, control and summary files can
// be located, and readLibPath must fill the input path before readLibraries looks for the DRW
// files there. The code returned by the platform fit is kept for starting KIVSCORE.EXE later.
void Anli2Panel::load() {
    osCode_ = kiv::tools::fitFormToPlatform(form_, kPanelHeight);
    form_.setCaption("KIVANLIB phase 2 - " + kiv::versionText(kiv::thisProgramVersion()));
    startFolder_ = kiv::platform::startFolder();
    appendLogLine();
    readLibPath();
    // Checked before the summary is read, so when both are missing this is the message shown. The
    // program does not start without KIVSCORE.EXE, even if the result is never to be displayed.
    if (!kiv::FileExists(kiv::inFolder(startFolder_, "KIVSCORE.EXE")))
        fatal("Module KIVSCORE.EXE not properly installed");
    readLibraries();
    // Both figures leave out the libraries that keepLibrary rejected. With libraries of 10, 2 and
    // 1 members and the last one missing from the folder, the panel shows 2 files and 12 members.
    form_["txtNumberFiles"].setText(std::to_string(list_.libraries.size()));
    form_["txtNumberMembers"].setText(std::to_string(list_.memberTotal));
    countDRWfiles();
}

void Anli2Panel::appendLogLine() {
    // The clock is read once, so the date and the time belong to the same moment even around
    // midnight.
    auto moment = kiv::platform::now();
    std::string line = kiv::dateText(moment);
    line += ' ';
    line += kiv::timeText(moment);
    line += " BEGIN KIVANLI2 ";
    line += kiv::versionText(kiv::thisProgramVersion());
    line += "\r\n";
    // A log that cannot be written ends the program at start.
    if (!kiv::platform::appendFile(kiv::inFolder(startFolder_, "KIVLOG.LOG"), line)) fatal("Failed to open LOG file");
}

void Anli2Panel::readLibPath() {
    std::string path = kiv::inFolder(startFolder_, "KIVCNTRL.INI");
    auto lines = kiv::platform::readLines(path);
    // This relies on fatal not returning, because the loop below dereferences lines.
    if (!lines) fatal(path + " could not be opened for input. Hit Enter to abort");
    // Key case is exact here: "libPath" is found and "LIBPATH" is not, although phase 1 accepts
    // both.
    constexpr kiv::settings::KeyValueRules kRules{.skipFirst = "* ", .keyCase = kiv::settings::KeyCase::Exact};
    for (const auto& [key, value, line] : kiv::settings::parseKeyValueLines(*lines, kRules)) {
        if (key != "libPath") continue;
        // Output starts out in the library folder itself. A later libPath line overwrites both
        // fields, and without such a line both stay empty.
        for (const char* field : {"txtLibeIn", "txtLibeOut"}) {
            form_[field].setText(value);
            form_[field].setToolTip(pathTip(value));
        }
    }
}

void Anli2Panel::readLibraries() {
    std::string path = kiv::inFolder(startFolder_, kSummary);
    std::string tail{"]. Graphical summary not generated."};
    // Testing for existence first gives a missing summary a message of its own, apart from one
    // that is present but cannot be opened.
    if (!kiv::FileExists(path)) fatal("Control file missing [" + path + tail);
    auto lines = kiv::platform::readLines(path);
    if (!lines) fatal("Input open error on [" + path + tail);
    // The filter can open a message box and even end the program, so this call is more than a
    // silent parse.
    list_ = readSummary(*lines, [this](const Library& library) { return keepLibrary(library); });
}

// Decides whether a library of the summary is used: its DRW file has to exist in the input folder.
// Otherwise the user is asked; Yes drops this library and goes on with the rest, No ends the
// program. The result false therefore means "skip", not "stop".
bool Anli2Panel::keepLibrary(const Library& library) {
    std::string folder = form_["txtLibeIn"].text();
    if (kiv::FileExists(kiv::inFolder(folder, library.fileName))) return true;
    std::string message{"DRW library conflict\r\n"};
    message += "You are probably trying to analyze a library of a different SCORE.\r\n";
    message += "For instance, the displaying Score 3 may not have the DRW's of SCOR4.\r\n";
    message += "Library folder = " + folder + "\r\n";
    message += "DRW file = " + library.fileName + "\r\n\r\nContinue?";
    if (kiv::platform::msgBox(message, Icon::Exclamation, kiv::platform::Buttons::YesNo) == kiv::platform::Answer::No)
        kiv::platform::endProgram();
    return false;
}

void Anli2Panel::staffSizeClick() {
    // A cancelled box is handled like an empty answer; it does not mean that the old size is kept.
    float size = static_cast<float>(kiv::vbVal(kiv::platform::inputBox("Input a valid staff size").value_or("")));
    // Both limits are inclusive: 0.1 and 10 are accepted, while 10.01 is replaced by 1.
    if (size > 10 || size < 0.1f) {
        inform("This is not a realistic staff size. Assumed 1.");
        size = 1;
    }
    form_["txtStaffSize"].setText(kiv::vbPlainSingle(size));
}

void Anli2Panel::stavesClick() {
    // Fractions are cut before the range check, so 1.9 becomes 1 and is accepted, whereas 0.9
    // becomes 0 and is refused.
    double n = std::floor(kiv::vbVal(kiv::platform::inputBox("Input number of staves per page").value_or("")));
    int symbols = static_cast<int>(kiv::vbVal(form_["txtSymbolsPerStaff"].text()));
    // The range has to be tested before the layout, because the layout test converts n to int and
    // a double too large for an int has no defined conversion. The second test depends on the
    // symbols now in the form: by the formula in the message, 32 staves with 15 symbols give 32 +
    // 1920 = 1952 items and fit, with 16 they give 2080 and do not.
    if (n < 1 || n > kMostStaves) {
        inform("Number of staves less than 1 or higher than 32. Assumed 5.");
        n = 5;
    } else if (!layoutFits(static_cast<int>(n), symbols)) {
        inform("A page holds at most 2000 items: staves + 4 x staves x symbols. Assumed 5.");
        // Needs no further layout test: even with 32 symbols, 5 staves come to 5 + 640 = 645
        // items.
        n = 5;
    }
    form_["txtStavesPerPage"].setText(kiv::vbPlainSingle(n));
    countDRWfiles();
}

// Mirror image of stavesClick: here the staves are taken from the form and the symbols are new.
// Since each handler tests its answer against the other field, the pair in the form stays within
// the page limit whichever is changed first.
void Anli2Panel::symbolsClick() {
    double n = std::floor(kiv::vbVal(kiv::platform::inputBox("Input number of symbols per staff").value_or("")));
    int staves = static_cast<int>(kiv::vbVal(form_["txtStavesPerPage"].text()));
    if (n < 1 || n > kMostSymbols) {
        inform("Number of symbols less than 1 or higher than 32. Assumed 10.");
        n = 10;
    } else if (!layoutFits(staves, static_cast<int>(n))) {
        inform("A page holds at most 2000 items: staves + 4 x staves x symbols. Assumed 10.");
        // Fits beside the largest stave count too: 32 + 4 x 32 x 10 = 1312 items.
        n = 10;
    }
    form_["txtSymbolsPerStaff"].setText(kiv::vbPlainSingle(n));
    countDRWfiles();
}

// The answer is upper-cased before the checks, so "abcd" is stored as "ABCD". Cancelling gives an
// empty text, which fails the length check and sets the prefix back to DRAW, whatever it was
// before.
void Anli2Panel::prefixClick() {
    std::string answer =
        kiv::upperCase(kiv::platform::inputBox("Four letter prefix", {}, form_["txtPrefix"].text()).value_or(""));
    if (answer.size() != 4) {
        inform("@#$%^&*(+{:!?   Input needs to be 4 letters. Assumed DRAW");
        answer = kDefaultPrefix;
    }
    // The break is required, not just quicker: the loop walks over answer itself, and the
    // assignment may invalidate its iterators. For "AB1C" the loop stops at the digit and the
    // whole prefix is replaced.
    for (char c : answer)
        if (c < 'A' || c > 'Z') {
            inform("Letters! Assumed DRAW");
            answer = kDefaultPrefix;
            break;
        }
    form_["txtPrefix"].setText(answer);
    countDRWfiles();
}

// Runs the folder picker as a separate program that leaves its choice in an answer file. The
// options delete that file once it is read and drop the trailing backslash, so "C:\OUT\" is stored
// as "C:\OUT".
void Anli2Panel::outputClick() {
    std::string answer =
        kiv::launch::pickFolder({.picker = kiv::inFolder(startFolder_, kiv::launch::kFolderPicker),
                                 .remark = "Select SCORE LIB folder",
                                 .startFolder = startFolder_,
                                 .answerFile = kiv::inFolder(startFolder_, kiv::launch::kFolderAnswerFile),
                                 .run = [](const std::string& c) { kiv::launch::ExecCmd(c, kExec); },
                                 .answer = {.deleteAfterRead = true, .dropTrailingBackslash = true}})
            .folder;
    // A cancelled choice keeps the folder: an empty path would mean the root of the drive.
    if (answer.empty()) return;
    form_["txtLibeOut"].setText(answer);
    form_["txtLibeOut"].setToolTip(pathTip(answer));
    countDRWfiles();
}

// Read from the form at each call, so the latest choice applies at once.
std::string Anli2Panel::outputPath() { return form_["txtLibeOut"].text(); }
std::string Anli2Panel::prefix() { return form_["txtPrefix"].text(); }

// Counts sample pages in the output folder, not DRW libraries, and goes by file names without
// opening anything. With prefix DRAW, "DRAW0007.MUS" counts and "DRAW12.MUS" does not, because
// four digits are needed. Pages left by earlier runs are included.
void Anli2Panel::countDRWfiles() {
    std::vector<std::string> names;
    for (const auto& entry : kiv::platform::listFolder(kiv::withBackslash(outputPath()))) names.push_back(entry.name);
    Census census = countSamplePages(names, prefix());
    form_["txtNumberMUS"].setText(std::to_string(census.count));
    form_["txtFileFirst"].setText(census.first);
    form_["txtFileLast"].setText(census.last);
}

// Page numbers start at 1 and become the file name, as in DRAW0001.MUS; a page of that name from
// an earlier run is overwritten.
void Anli2Panel::writePage(kiv::music::ItemTable& table, int page) {
    kiv::music::writeFile(pageFileName(outputPath(), prefix(), page), table, {}, kivAnli2Music());
}

// Builds the symbol pages in memory, checks the output names, and then writes the symbol pages
// followed by the font page. The display or the closing message comes last, after the recount.
void Anli2Panel::runClick() {
    kiv::forms::BusyPointer busy;
    PageLayout layout{static_cast<int>(kiv::vbVal(form_["txtStavesPerPage"].text())),
                      static_cast<int>(kiv::vbVal(form_["txtSymbolsPerStaff"].text())),
                      static_cast<float>(kiv::vbVal(form_["txtStaffSize"].text()))};
    std::vector<kiv::music::ItemTable> pages = symbolPages(list_, layout);
    std::string workFile = kiv::inFolder(startFolder_, kWorkFile);
    // The work file is read after the symbol pages are written: none of them may be it.
    std::vector<std::string> outputs;
    // One name more than there are symbol pages, for the font page that may follow: with two
    // symbol pages, numbers 1 to 3 are checked.
    for (std::size_t k = 1; k <= pages.size() + 1; ++k)
        outputs.push_back(pageFileName(outputPath(), prefix(), static_cast<int>(k)));
    // Leaves before the first page is written, so a refusal changes nothing on disk.
    if (auto refusal = kiv::platform::outputsOverInputs({workFile}, outputs)) return inform(*refusal);
    // Raised before each write, so it ends as the number of files this run created.
    int page = 0;
    for (kiv::music::ItemTable& table : pages) writePage(table, ++page);
    // A missing or unreadable work file just leaves out the font page.
    if (kiv::FileExists(workFile)) {
        if (auto lines = kiv::platform::readLines(workFile)) {
            kiv::music::ItemTable table = fontSamplePage(*lines, layout.staffSize);
            writePage(table, ++page);
        }
    }
    // Has to precede the message, which takes its first and last names from the fields refreshed
    // here. They span older pages too: 3 new files beside an old DRAW0007.MUS are reported as
    // DRAW0001.MUS thru DRAW0007.MUS.
    countDRWfiles();
    // Checked, the first page is handed to KIVSCORE.EXE as "C:\SCORE\LIB\DRAW0001.MUS,,";
    // unchecked, a summary message is shown instead.
    if (form_["chkShowResult"].value() == 1) {
        // The starter splits its command text at commas: a folder holding one would change what it opens.
        if (!kiv::refusedForComma("KIVSCORE.EXE", outputPath()))
            kiv::launch::ShellAndWait("KIVSCORE.EXE " + kiv::inFolder(outputPath(), prefix()) + "0001.MUS,,", osCode_,
                                      kShell);
    } else {
        std::string message{"Created "};
        message += std::to_string(page) + " files. They are named" + kCrLf;
        message += form_["txtFileFirst"].text() + " thru " + form_["txtFileLast"].text() + kCrLf;
        message += "in directory " + outputPath();
        inform(message);
    }
}

// Removes the MUS pages of the current prefix from the output folder without asking, those of
// earlier runs included; the DRW libraries stay.
void Anli2Panel::deleteClick() {
    std::string folder = outputPath();
    int deleted = 0;
    // Names are upper-cased for the test but removed as listed. The name test comes first, so no
    // other file is touched, and a file that cannot be removed is not counted.
    for (const auto& entry : kiv::platform::listFolder(kiv::withBackslash(folder)))
        if (isSamplePage(kiv::upperCase(entry.name), prefix()) &&
            kiv::platform::removeFile(kiv::inFolder(folder, entry.name)))
            ++deleted;
    inform("Deleted " + std::to_string(deleted) + " file(s).");
    countDRWfiles();
}

// A failed start shows a message and the panel stays usable, as kExec prescribes.
void Anli2Panel::Help(const std::string& topic) { kiv::launch::ExecCmd("KIVWINHELP " + topic, kExec); }

}  // namespace kivanli2
