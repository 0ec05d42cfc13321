/*
 * Runs the resize form from opening to return: it turns clicks into checked field texts and
 * visible frames, and applies the chosen change to the selected music files. load reads the
 * project values, which are later compared with the new sizes to refuse a pointless run. The input
 * handlers keep their results as text in the form's fields, and choices gathers these into one
 * ResizeChoices for both runAllowed and run. run takes the named files in turn through storeFile,
 * updateFile and writeFile on the table held by file_, while counters_ adds up the changes. Events
 * are still handled during that loop, so running_ and the control lock have to cover all of it.
 */
#include "control/maintenance/resize_panel.h"

#include "common/date_time_text.h"
#include "common/placement/panel_placement.h"
#include "common/settings/key_value_reader.h"
#include "common/strings.h"
#include "common/vb_format.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/controls_locked.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"

#include <algorithm>
#include <cmath>

namespace kiv::maintenance {
namespace {

using forms::Event;
using platform::kCritical;
using platform::kInformation;

// The strings are control names and must match those in resizeForm. Run is listed under the
// selection but not under the view.
services::PanelSelectionRow resizeSelection() {
    return {.selectButton = "cmdResizSelect",
            .viewButton = "cmdResizeView",
            .prompt = "Select Score music file(s)",
            .enabledBySelection = {"cmdResizeView", "cmdResizeRun"},
            .enabledByView = {"cmdResizeView"}};
}

// clang-format off
constexpr SizeField kSizeFields[] = {
    {"txtResizeNoteSize", "New note size (between 0.7 and 2.0)", 0.7f, 2.0f, true, true,
     "Invalid note size value. Assumed 1.1", 1.1f},
    {"txtResizeSlur", "New slur thickness (between 0 and 10)", 0, 10, false, true,
     "Invalid slur thickness value. Assumed 1.0", 1},
    {"txtResizeStaffSize", "New staff size (between 0.3 and 2.0)", 0.3f, 2.0f, true, true,
     "Invalid staff size value. Assumed 1.0", 1},
    {"txtResizePageNumberSize", "New page number size (200 will be added) to p6", 0, 10, false, true,
     "Invalid page number size value. Assumed 1.1", 1.1f},
    {"txtResizeBarNumberSize", "New bar number size (200 will be added) to p6", 0, 10, false, true,
     "Invalid bar size value. Assumed 1.0", 1},
    {"txtResizeLyrics", "New lyrics size (between 0 and 10)", 0, 10, false, true,
     "Invalid lyrics size value. Assumed 1.0", 1},
    {"txtResizeTextCurrent", "Current text size (between 0 and 10)", 0, 10, false, true,
     "Invalid text size value. Assumed 1.0", 1},
    {"txtResizeTextNew", "New text size (between 0 and 10)", 0, 10, false, true,
     "Invalid text size value. Assumed 1.0", 1},
    // The symbol fields of the "Symbol (9)" tab.
    {"txtSymbolResize", "Enter Code9 Par5 symbol number", 0, 3999, true, true,
     "Symbol not isn range 0 - 3999. Assumed 0", 0},
    {"txtSymbolNewSize", "Enter new size for symbol", 0, 100, false, false, "Invalid size. Assumed 1", 1},
};
// clang-format on

bool accepted(const SizeField& f, float v) {
    // Each end of the range is open or closed on its own: slur thickness refuses 0 but accepts 10,
    // while the new symbol size refuses both 0 and 100. A NaN fails either form of comparison and
    // is refused.
    bool aboveLow = f.lowIncluded ? v >= f.low : v > f.low;
    bool belowHigh = f.highIncluded ? v <= f.high : v < f.high;
    return aboveLow && belowHigh;
}

std::string wholeText(double v) { return vbPlain(v); }

}  // namespace

// Single precision keeps the text short: 1.1f becomes "1.1" and not the longer digits of its
// double value. The trim removes the blank that Str puts in place of a plus sign.
std::string fieldText(float value) { return trimBlanks(vbStr(value, Precision::Single)); }

// Members are initialised in the order of their declaration, not of this list, so links_ and form_
// must stay declared ahead of selection_ and file_, which are built from them. The parameter is
// moved from at once; code here must use links_ instead.
ResizePanel::ResizePanel(PanelLinks links)
    : links_(std::move(links)),
      form_(resizeForm()),
      selection_(form_, resizeSelection(), {links_.shell, links_.options, links_.names}),
      file_(form_, {"chkResizBackup", "lblResizeAct", "panFlood"}, resizeMusic()) {
    wireFilePanel(form_, links_, selection_);
    form_.on(Event::Load, [this] { load(); });
    form_.on("cmdResizeRun", Event::Click, [this] { run(); });
    form_.on("cmdResizReturn", Event::Click, [this] { leave(); });
    // The handler keeps a reference to its table row. That holds because kSizeFields has static
    // storage and outlives the panel; a row from a local table would dangle.
    for (const SizeField& f : kSizeFields) form_.on(f.name, Event::Click, [this, &f] { sizeField(f); });
    // The font, staff and text string fields have rules that a simple range cannot express, so
    // they are wired to handlers of their own.
    form_.on("txtResizePageNumberFont", Event::Click, [this] { fontField("txtResizePageNumberFont"); });
    form_.on("txtResizeBarNumberFont", Event::Click, [this] { fontField("txtResizeBarNumberFont"); });
    form_.on("txtResizeStaffInstrPart", Event::Click, [this] { staffSelection(); });
    form_.on("txtResizeTextResize", Event::Click, [this] { textString(); });
    wireDependencies();
}

// Keeps visible and enabled states in step with the options. The two helper lambdas are locals, so
// the handlers take them by copy; they hold no more than the panel pointer, which ties the
// handlers to the panel's lifetime.
void ResizePanel::wireDependencies() {
    auto chosen = [this](const char* name) { return form_[name].value() == 1; };
    auto show = [this](const char* name, bool on) { form_[name].setVisible(on); };
    // The second line works from the visibility the first has just set, so the two cannot be
    // swapped. The result is that one of the two frames is shown and the other hidden, as they
    // occupy the same place.
    form_.on("optResizeNote", Event::Click, [=, this] {
        show("fraResizeNote", chosen("optResizeNote"));
        show("fraResizeStem", !form_["fraResizeNote"].visible());
    });
    form_.on("optResizeStem", Event::Click, [=, this] {
        show("fraResizeStem", chosen("optResizeStem"));
        show("fraResizeNote", !form_["fraResizeStem"].visible());
    });
    form_.on("optResizeSlurThick", Event::Click, [=] { show("fraResizeSlurThick", chosen("optResizeSlurThick")); });
    form_.on("optResizeStaffYes", Event::Click, [=] { show("fraResizeStaff1", chosen("optResizeStaffYes")); });
    form_.on("chkResizeSome", Event::Click, [=] { show("fraResizeStaff2", chosen("chkResizeSome")); });
    // Switching between the two meanings resets the text, because "1,1" is a part with its
    // increment while an instrument id is a single number.
    form_.on("optResizeStaffInstrId", Event::Click, [this] { form_["txtResizeStaffInstrPart"].setText("1"); });
    form_.on("optResizeStaffPart", Event::Click, [this] { form_["txtResizeStaffInstrPart"].setText("1,1"); });
    // Both options get the same handler, since a click on either decides about both frames. Until
    // the first click neither frame is shown.
    for (const char* o : {"optResizePageNumber", "optResizeBarNumber"})
        form_.on(o, Event::Click, [=, this] {
            show("fraResizeBarNumber", chosen("optResizeBarNumber"));
            show("fraResizePageNumber", !form_["fraResizeBarNumber"].visible());
        });
    for (const char* o : {"optResizeLyrics", "optTextResizeTextSize"})
        form_.on(o, Event::Click, [=, this] {
            show("fraResizeLyrics", chosen("optResizeLyrics"));
            show("fraResizeText", !form_["fraResizeLyrics"].visible());
        });
    form_.on("chkPlaceholderSet", Event::Click,
             [this] { form_["chkPlaceholderDescenders"].setEnabled(form_["chkPlaceholderSet"].value() == 1); });
    for (const ResizeHeadBox& h : kHeadBoxes) form_.on(h.name, Event::Click, [this] { EnableResizeNote(); });
    form_.on("chkSymbolResize", Event::Click, [this] {
        bool on = form_["chkSymbolResize"].value() == 1;
        form_["txtSymbolResize"].setEnabled(on);
        form_["txtSymbolNewSize"].setEnabled(on);
    });
}

// Shows the size field while at least one head box is checked. The visibility is more than
// display: choices passes it to the rules as noteSizeShown.
void ResizePanel::EnableResizeNote() {
    bool any = std::any_of(kHeadBoxes.begin(), kHeadBoxes.end(),
                           [this](const ResizeHeadBox& h) { return form_[h.name].value() == 1; });
    form_["txtResizeNoteSize"].setVisible(any);
}

// The project values must be read before the tool tips are set, because the tips quote them. The
// field texts are reset here as well as in the layout, so a new Load starts from the same values.
void ResizePanel::load() {
    services::openPanel(form_, links_.shell, links_.launcher.hide, kResizeHeight);
    form_["tabResiz"].setTab(kLuteTab);
    readProjectValues();
    form_["txtResizeStaffSize"].setText("1.0");
    form_["txtResizeNoteSize"].setText("1.1");
    form_["txtResizeStaffInstrPart"].setText("1");
    form_["txtResizeLyrics"].setText("1.0");
    form_["optResizeLyrics"].setToolTip("Current LyricsSize=" + vbFormat(project_.lyricsSize, "#0.00") +
                                        " - Current LyricsFont=" + project_.lyricsFont +
                                        ". Change global settings if input lyrics are different.");
    form_["optResizePageNumber"].setToolTip("Current PageNumberSize=" + project_.pageNumberSize +
                                            " - Current PageNumberFont=" + project_.pageNumberFont +
                                            ". Change global settings if input page numbers are different.");
    form_["optResizeBarNumber"].setToolTip("Current BarNumberSize=" + project_.barNumberSize +
                                           " - Current BarNumberFont=" + project_.barNumberFont +
                                           ". Change global settings if input bar numbers are different.");
    // No click has happened yet, so the size field has to be brought in line with the boxes once
    // by hand.
    EnableResizeNote();
    selection_.load();
}

// The six values of KIVPROJ.PRO the rules compare with; a key the file lacks
// keeps the switchboard's value.
void ResizePanel::readProjectValues() {
    const settings::ProjectOptionValues& o = links_.options;
    // The values are positional, with font before size for both page and bar numbers, so the order
    // must follow ResizeProject. The options supply the first four; the bar number pair is carried
    // over from project_ itself, which is read before the assignment replaces it.
    project_ = {o.lyricsSize,     o.lyricsFont,           o.pageNumberFont,
                o.pageNumberSize, project_.barNumberFont, project_.barNumberSize};
    const std::string& path = links_.projectOptionsPath;
    std::optional<std::vector<std::string>> lines = platform::readLines(path);
    // The loop below dereferences lines without another test and so relies on fatal not returning.
    if (!lines) {
        platform::fatal("Project options [" + path + "] could not be opened for input. Hit Enter to abort");
    }
    // Keys that match none of the six are passed over, and if a key comes twice the later line
    // wins.
    for (const auto& [key, value, line] : settings::parseKeyValueLines(*lines, settings::kProjectOptionsRules)) {
        if (key == "LYRICSSIZE") project_.lyricsSize = static_cast<float>(vbVal(value));
        if (key == "LYRICSFONT") project_.lyricsFont = trimRight(value);
        if (key == "PAGENUMBERFONT") project_.pageNumberFont = value;
        if (key == "PAGENUMBERSIZE") project_.pageNumberSize = value;
        if (key == "BARNUMBERFONT") project_.barNumberFont = value;
        if (key == "BARNUMBERSIZE") project_.barNumberSize = value;
    }
}

// Asks for a size, checks it against the row's range and stores a normalised text. With the note
// size, 2.5 lies above 2.0, so the refusal is shown and "1.1" is stored; .80 is accepted and
// stored as ".8".
void ResizePanel::sizeField(const SizeField& f) {
    forms::Control& field = form_[f.name];
    std::string answer = platform::inputBox(std::string(f.prompt), {}, field.text()).value_or("");
    // The answer is narrowed to float before the check so that it meets the limits in their own
    // precision. As a double, 0.3 is slightly less than 0.3f and the lowest staff size would be
    // refused.
    float v = static_cast<float>(vbVal(answer));
    if (!accepted(f, v)) {
        platform::msgBox(std::string(f.refusal), kInformation);
        v = f.assumed;
    }
    field.setText(fieldText(v));
}

// Unlike a size, a font number outside the ranges brings a warning but is kept: 12 is reported and
// still stored as "12". Rounding goes to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4.
void ResizePanel::fontField(const char* name) {
    forms::Control& field = form_[name];
    double font = roundHalfEven(vbVal(platform::inputBox("p7 font (0-11, 1000-1089)", {}, field.text()).value_or("")));
    if (!((font >= 0 && font <= 11) || (font >= 1000 && font <= 1089)))
        platform::msgBox("Warning. Probably not a valid font number.", kInformation);
    // An infinite or NaN value has no usable whole number text, so "0" is stored in its place.
    field.setText(std::isfinite(font) ? wholeText(font) : "0");
}

// By instrument id: a whole id other than 0. By part: "part,increment", both
// whole, the part 1 .. 32 and the increment such that part + increment <= 32.
void ResizePanel::staffSelection() {
    forms::Control& field = form_["txtResizeStaffInstrPart"];
    if (form_["optResizeStaffInstrId"].value() == 1) {
        // The sign is dropped, so -3 is taken as instrument 3. The limit of 32767 is tested before
        // the value is turned into text.
        double id = std::fabs(vbVal(platform::inputBox("Instrument Id.", {}, field.text()).value_or("")));
        if (id == 0 || !std::isfinite(id) || id > 32767) {
            platform::msgBox("Invalid Instrument Id. Assumed 1", kInformation);
            id = 1;
        }
        field.setText(wholeText(roundHalfEven(id)));
        return;
    }
    std::string answer = platform::inputBox(
                             "Part[,increment]. If no increment is given, 1 is assumed\r\n"
                             "Examples: 1,2 means staff 1, 3, 5, 7, etc.\r\n"
                             "2,4 means staff 2, 6, 10, etc.",
                             {}, field.text())
                             .value_or("");
    // Adding the default increment here guarantees a comma, so the search below cannot fail: "3"
    // becomes "3,1".
    if (answer.find(',') == std::string::npos) answer += ",1";
    auto comma = answer.find(',');
    // The piece handed over still ends with the comma, where the number reading stops. "2,4" is
    // split into "2," and "4", giving part 2 and increment 4.
    double part = std::fabs(std::floor(vbVal(answer.substr(0, comma + 1))));
    // The test is written as a negated <= so that a NaN, for which each comparison is false, is
    // refused too.
    if (part == 0 || !(part <= 32)) {
        platform::msgBox("Invalid staff number. Assumed 1.", kInformation);
        part = 1;
    }
    double increment = std::fabs(std::floor(vbVal(answer.substr(comma + 1))));
    // The increment is judged against the part already corrected above. "2,30" passes because 2 +
    // 30 is 32; "30,4" adds up to 34 and is stored as "30,1".
    if (increment == 0 || !(increment < 32) || part + increment > 32) {
        platform::msgBox("Invalid increment. Assumed 1.", kInformation);
        increment = 1;
    }
    field.setText(wholeText(part) + "," + wholeText(increment));
}

// Both refusals return before setText, so a rejected answer leaves the previous string in the
// field.
void ResizePanel::textString() {
    forms::Control& field = form_["txtResizeTextResize"];
    std::string answer = platform::inputBox(
                             "Complete text string including leading font. Note that trailing spaces are not "
                             "considered in the comparison. A string consisting of just a font prefix is allowed.")
                             .value_or("");
    if (!answer.starts_with("_")) {
        platform::msgBox("String not starting with one or two underscores. Input discarded", kInformation);
        return;
    }
    // Takes the two characters after the prefix: "_05abc" and "__05abc" both give "05". The
    // underscore check above keeps the start position within the string, which substr requires.
    std::string font = answer.substr(answer.starts_with("__") ? 2 : 1, 2);
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The test for empty must come first, because front and back need at least one character; the
    // answer "__" gets here with none.
    if (font.empty() || !digit(font.front()) || !digit(font.back())) {
        platform::msgBox("Non-numeric font prefix. Expecting _NN or __NN.", kInformation);
        return;
    }
    field.setText(answer);
}

// Takes a snapshot of the form that later clicks cannot alter. The fields of the other tabs are
// read too, hidden or not, so a user of the result has to go by tab to know which of them count.
ResizeChoices ResizePanel::choices() {
    auto on = [this](std::string_view name) { return form_[name].value() == 1; };
    auto value = [this](std::string_view name) { return static_cast<float>(vbVal(form_[name].text())); };
    ResizeChoices c;
    c.tab = form_["tabResiz"].tab();
    c.noteSizeShown = form_["txtResizeNoteSize"].visible();
    c.noteSize = value("txtResizeNoteSize");
    c.mini = on("chkResizeMini");
    c.small = on("chkResizeSmall");
    c.black = on("chkResizeBlack");
    c.half = on("chkResizeHalf");
    c.whole = on("chkResizeWhole");
    c.blackDiamond = on("chkResizeBlackDiamond");
    c.whiteDiamond = on("chkResizeWhiteDiamond");
    c.slurThickness = value("txtResizeSlur");
    c.staffResize = on("optResizeStaffYes");
    c.some = on("chkResizeSome");
    c.byInstrumentId = on("optResizeStaffInstrId");
    // Passed on as text, because its meaning depends on byInstrumentId: a single id or
    // "part,increment".
    c.staffSelection = form_["txtResizeStaffInstrPart"].text();
    c.staffSize = value("txtResizeStaffSize");
    c.symbolResize = on("chkSymbolResize");
    c.symbolNumber = value("txtSymbolResize");
    c.symbolSize = value("txtSymbolNewSize");
    c.symbolIntegerPar4 = on("chkSymbolIntegerPar4");
    c.pageNumbers = on("optResizePageNumber");
    c.barNumbers = on("optResizeBarNumber");
    c.pageNumberSize = value("txtResizePageNumberSize");
    c.pageNumberFont = value("txtResizePageNumberFont");
    c.barNumberSize = value("txtResizeBarNumberSize");
    c.barNumberFont = value("txtResizeBarNumberFont");
    c.lyrics = on("optResizeLyrics");
    c.text = on("optTextResizeTextSize");
    c.lyricsSize = value("txtResizeLyrics");
    c.textString = form_["txtResizeTextResize"].text();
    c.textCurrent = value("txtResizeTextCurrent");
    c.textNew = value("txtResizeTextNew");
    c.placeholderSet = on("chkPlaceholderSet");
    c.placeholderReset = on("chkPlaceholderReset");
    c.descenders = on("chkPlaceholderDescenders");
    return c;
}

// The checks of the current tab: silent when its action is not chosen, a
// message when the options make the run useless or contradict each other.
bool ResizePanel::runAllowed() {
    // The tests work on one snapshot and cover the open tab alone; choices made on other tabs
    // neither block nor permit a run.
    const ResizeChoices c = choices();
    const std::string margin = "\r\nNote that a 0.001 margin was applied on the size attribute.";
    // Returns false so that a case can show its message and leave in one statement.
    auto refuse = [](const std::string& text) {
        platform::msgBox(text, kInformation);
        return false;
    };
    // The project size is stored with 200 added, the entered one without: "201.1" less 200 less
    // 1.1 is 0, within the margin. Size and font must both agree before the run counts as useless,
    // so a new font alone is reason enough to run.
    auto sameNumber = [](const std::string& size, const std::string& font, float newSize, float newFont) {
        return std::fabs(vbVal(size) - 200 - newSize) < 0.001 && newFont == static_cast<float>(vbVal(font));
    };
    switch (c.tab) {
        case kNoteTab:
            // Stem length compensation shares this tab and has no run action, so choosing it ends
            // here without a message.
            if (form_["optResizeNote"].value() != 1) return false;
            if (!c.mini && !c.small && !c.black && !c.half && !c.whole && !c.blackDiamond && !c.whiteDiamond)
                return refuse("No use running Note resize when no notes selected.");
            return true;
        case kSlurTab: return form_["optResizeSlurThick"].value() == 1;
        case kStaffTab: return c.staffResize;
        // Either symbol action is enough, and both may be chosen for the same run.
        case kSymbolTab: return c.symbolResize || c.symbolIntegerPar4;
        case kNumberTab:
            if (c.pageNumbers &&
                sameNumber(project_.pageNumberSize, project_.pageNumberFont, c.pageNumberSize, c.pageNumberFont))
                return refuse("No use running Page number resize when global settings equal to new." + margin);
            if (c.barNumbers &&
                sameNumber(project_.barNumberSize, project_.barNumberFont, c.barNumberSize, c.barNumberFont))
                return refuse("No use running Bar number resize when global settings equal to new." + margin);
            return c.pageNumbers || c.barNumbers;
        case kTextTab:
            if (c.lyrics && std::fabs(project_.lyricsSize - c.lyricsSize) < 0.001f)
                return refuse("No use running Lyrics resize when current and new size are equal." + margin);
            // An unset string is caught before the sizes are compared. A change from 1.0 to 1.0005
            // lies below 0.001 and counts as no change.
            if (c.text && (c.textString.empty() || std::fabs(c.textCurrent - c.textNew) < 0.001f))
                return refuse(
                    "No use running Text resize if no string given or when current and new size are "
                    "equal." +
                    margin);
            return c.lyrics || c.text;
        case kLuteTab:
            // Both boxes can be checked at once, and setting and removing placeholders in the same
            // pass would work against each other.
            if (c.placeholderSet && c.placeholderReset) return refuse("The placeholder options are mutually exclusive");
            return c.placeholderSet || c.placeholderReset;
        default: return false;
    }
}

void ResizePanel::run() {
    // doEvents in the loop below can deliver another click while files are being rewritten;
    // running_ turns it away before the checks can show a message.
    if (running_ || !runAllowed()) return;
    // The counters add up over the files of one run, so they are cleared here or a second run
    // would include the totals of the first.
    counters_ = {};
    // The names must be read before the report path and the loop use the table.
    selection_.readNames();
    std::string reportPath = services::runReport(links_.shell, "KIVWORK.PRN", links_.names.names);
    // Creating the report empty at this point shows that it can be written before the first music
    // file is touched.
    if (!platform::replaceFile(reportPath, {})) {
        platform::fatal("Failed to open " + reportPath + " for output");
    }
    // While files are rewritten the panel takes no second run, selection or Return.
    running_ = true;
    // Held in an optional so that the lock can be released by hand before the report is shown, and
    // not just at the end of the method.
    std::optional<forms::ControlsLocked> locked(
        std::in_place, form_,
        std::initializer_list<std::string_view>{"cmdResizSelect", "cmdResizeView", "cmdResizeRun", "cmdResizReturn",
                                                "tabResiz"});
    const names::NamesTable& names = links_.names;
    const int n = names.count;
    // At least 4, the length of the heading "File". With a longest name of 12 characters the
    // heading is padded to 12 and underlined with 12 dashes.
    std::size_t width = std::max<std::size_t>(names.longestName.size(), 4);
    platform::LocalDateTime now = platform::now();
    std::vector<std::string> report{"KIV Rezise run " + dateText(now) + " " + timeText(now), " ",
                                    padRight("File", width), std::string(width, '-')};
    // Taken once, ahead of the loop, so that all files get the same change even though events are
    // handled in between.
    const ResizeChoices c = choices();
    // Counting starts at 1 for the caption, so the index into the names is one less.
    for (int i = 1; i <= n; ++i) {
        const std::string& path = names.names[static_cast<std::size_t>(i - 1)];
        report.push_back(path);
        form_["fraResizeCurrent"].setCaption(fileOfFiles(i, n));
        form_["txtResizeFile"].setText(path);
        // Loads the file into the table of file_, which updateFile changes and writeFile saves.
        // The result must be tested before either of them, and a file that fails is noted under
        // its name while the run goes on.
        services::Loaded loaded = file_.storeFile(path);
        // A file that was not read whole, or whose backup failed, is never rewritten.
        if (loaded == services::Loaded::NotWhole) {
            report.push_back("  (not changed: the file could not be read whole)");
            continue;
        }
        if (loaded == services::Loaded::BackupFailed) {
            report.push_back("  (not changed: no backup could be taken)");
            continue;
        }
        form_["lblResizeAct"].setCaption("Updating");
        // Lets the new caption be painted before the update, which would otherwise keep the form
        // from redrawing.
        forms::doEvents();
        // A false result means the table cannot hold the changed contents. The failure is raised
        // before writeFile, so the current file is not rewritten, but files earlier in the list
        // already have been.
        if (!updateFile(file_.table(), c, project_, counters_)) {
            platform::fatal("MUS file too big for operation. Hit OK to terminate.");
        }
        // The file is written back whether or not the rules changed something in it.
        file_.writeFile(path);
    }
    // Puts back the caption from the layout, which the loop replaced with the file's position in
    // the list.
    form_["fraResizeCurrent"].setCaption("File being processed");
    form_["txtResizeFile"].setText({});
    form_["lblResizeAct"].setCaption({});
    // The controls are released and running_ cleared before the report is viewed, so the panel is
    // ready for another run from here on.
    locked.reset();
    running_ = false;
    const ResizeCounters& k = counters_;
    report.push_back(" ");
    // The labels are padded to one length so that the counts line up. The figures are totals for
    // the whole run, not for a single file.
    for (auto [label, count] : std::initializer_list<std::pair<const char*, std::int32_t>>{
             {"Number of note        sizes changed . . . . ", k.notes()},
             {"Number of staff       sizes changed . . . . ", k.staff},
             {"Number of slur        sizes changed . . . . ", k.slur},
             {"Number of lyrics/text sizes changed . . . . ", k.lyricsText},
             {"Number of page number sizes changed . . . . ", k.pageNumber},
             {"Number of symbol      sizes changed . . . . ", k.symbolSize},
             {"Number of symbol      Par4  changed . . . . ", k.symbolPar4},
             {"Number of bar number  sizes changed . . . . ", k.barNumber},
             {"Number of placeholders set/reset. . . . . . ", k.placeholder}})
        report.push_back(label + std::to_string(count));
    report.push_back(" ");
    // This is the number of names in the list, including files noted above as not changed.
    report.push_back("Number of files processed: " + std::to_string(n));
    platform::replaceFile(reportPath, reportText(report));
    services::viewFile(links_.shell, reportPath);
    // The viewer is given just the path, so the file has to exist until viewFile has returned.
    platform::removeFile(reportPath);
}

// Undoes what load did to the launcher: it is hidden when the panel opens and shown again once the
// form is unloaded. run locks the Return button, so the form is not unloaded this way in the
// middle of the file loop.
void ResizePanel::leave() {
    form_.unload();
    services::call(links_.launcher.show);
    forms::showPointer(forms::kPointerDefault);
}

}  // namespace kiv::maintenance
