// The search run behind Find now and Cancel, the result lists, the sort by a
// column and the report KIVFIND.SUM.
#include "find_form.h"
#include "find_panel.h"
#include "kivfind_rows.h"
#include "result_report.h"

#include "common/command_text.h"
#include "common/date_time_text.h"
#include "common/file_paths.h"
#include "common/program_version.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms/application.h"
#include "platform/replacing_file.h"
#include "platform/text_lines.h"

namespace kivfind {
namespace forms = kiv::forms;
namespace platform = kiv::platform;
using forms::Event;
using platform::Icon;

namespace {

using kiv::platform::inform;
// EXCLUDE is what remains when neither flag is set, so it also stands for a group with no button
// chosen.
const char* choiceWord(bool include, bool only) { return include ? "INCLUDE" : only ? "ONLY" : "EXCLUDE"; }

}  // namespace

// Connects the search, sort and report buttons to their methods. Cancel does not stop anything by
// itself: it sets stopRequest_, which the running search reads through the stop hook that findNow
// gives it.
void FindPanel::wireResults() {
    form_.on("cmdFindNow", Event::Click, [this] { findNow(); });
    form_.on("cmdStop", Event::Click, [this] { stopRequest_ = "Cancel requested"; });
    form_.on("List1", Event::Scroll, [this] {
        // The other lists follow the top row of List1, so that one line across the panel remains
        // one result row.
        for (size_t i = 1; i < kColumns.size(); ++i) form_[kColumns[i].list].setTopIndex(form_["List1"].topIndex());
    });
    form_.on("List1", Event::MouseUp, [this] { openInScore(); });
    for (size_t i = 0; i < kColumns.size(); ++i)
        form_.on(kColumns[i].button, Event::Click, [this, i] { performSort(i); });
    form_.on("mnuSortU", Event::Click, [this] { form_["mnuSortU"].setChecked(!form_["mnuSortU"].checked()); });
    form_.on("cmdReport", Event::Click, [this] { report(); });
}

// Returns true when the search must not start, after telling or asking the user. The text must not
// be empty, because front and back are read; criterionRefused makes sure of that. With the
// wildcard box set, "All?gro" passes, "?llegro" is refused for its place and "Allegro" for having
// no mark.
bool FindPanel::wildcardRefused(const std::string& text) {
    bool wildcard = form_["chkWildcardText"].value() == 1;
    bool hasMark = text.find('?') != std::string::npos;
    if (wildcard && (text.front() == '?' || text.back() == '?')) {
        inform("Wildcard not acceptable if at begin or end");
        return true;
    }
    if (hasMark && !wildcard) {
        // A mark without the wildcard box can be a real question mark, so the user decides; any
        // answer but Yes refuses the search.
        return platform::msgBox("The search string has '?'. Are you sure this is not a wildcard search?",
                                Icon::Exclamation, platform::Buttons::YesNo) != platform::Answer::Yes;
    }
    if (!hasMark && wildcard) {
        inform("You specified a wildcard search but the search string does not have a '?'");
        return true;
    }
    return false;
}

// Checks the fields of the selected tab only and stops at the first problem, so the user gets one
// message at a time. The tabs without a case here pass unchecked.
bool FindPanel::criterionRefused() {
    // Returns true when the field is empty, having shown the message, so callers can return its
    // result directly.
    auto empty = [this](const char* field, const char* message) {
        if (!form_[field].text().empty()) return false;
        inform(message);
        return true;
    };
    switch (static_cast<Tab>(form_["SSTab1"].tab())) {
        case Tab::Text:
            if (form_["optLatin"].value() == 1) {
                if (empty("txtContainingText", "No Latin text was selected. Set a text when this option is desired."))
                    return true;
                return wildcardRefused(form_["txtContainingText"].text());
            }
            if (empty("txtContainingTextCyrillic",
                      "No Cyrillic text was selected. Set a text when this option is desired."))
                return true;
            return wildcardRefused(form_["txtContainingTextCyrillic"].text());
        case Tab::Font:
            return empty("txtContainingFont", "No font was selected. Set a font when this option is desired.");
        case Tab::Number: {
            if (empty("txtContainingNumber", "No number was selected. Set a number when this option is selected"))
                return true;
            const std::string& upper = form_["txtContainingNumberUpper"].text();
            // A comma is read as a decimal point, so "2,5" compares as 2.5. The text is copied
            // first, which leaves the field as typed.
            auto value = [](const std::string& t) {
                std::string point = t;
                for (char& c : point)
                    if (c == ',') c = '.';
                return kiv::vbVal(point, kiv::ValRule::SettingsValue);
            };
            // An empty upper field means a single number and not a range. Equal bounds pass: 5 to
            // 5 is a valid range.
            if (!upper.empty() && value(upper) < value(form_["txtContainingNumber"].text())) {
                inform("Range error");
                return true;
            }
            if (form_["optBarExclude"].value() == 1 && form_["optPageExclude"].value() == 1) {
                inform("No use when both excluded.");
                return true;
            }
            return false;
        }
        case Tab::Symbol:
            if (empty("txtSymbol", "No symbol was selected. Set a symbol when this option is desired.")) return true;
            // criterion() takes code9 and code11 from the Include buttons, so with both on Exclude
            // neither flag would be set.
            if (form_["optCode9exclude"].value() == 1 && form_["optCode11exclude"].value() == 1) {
                inform("No use when both excluded.");
                return true;
            }
            return false;
        case Tab::Library:
            return empty("txtLibrary", "No library was selected. Set a library when this option is desired.");
        default: return false;
    }
}

// Dates matter only in Between mode. Both bounds are turned into keys with the same day-first
// setting before they are compared, because the typed texts do not sort by date. Equal bounds
// pass.
bool FindPanel::datesRefused() {
    if (form_["optBetween"].value() != 1) return false;
    bool dayFirst = form_["optDDMM"].value() == 1;
    if (boundKey(form_["txtDateHi"].text(), dayFirst) < boundKey(form_["txtDateLo"].text(), dayFirst)) {
        inform("Upper date lower than Lower date");
        return true;
    }
    return false;
}

// Switches the panel between searching and waiting. Find now is disabled during a run because the
// run handles events, and a second click would otherwise start a search inside the first. SSTab1
// is locked too, so that summary() still finds the tab the run began with.
void FindPanel::lockPanel(bool running) {
    form_["cmdStop"].setEnabled(running);
    for (const char* name :
         {"cmdExit", "cmdFindNow", "cmdBrowseDir", "SSTab1", "fraDateFilter", "fraBrowse", "chkIggFinale", "txtName"})
        form_[name].setEnabled(!running);
    // Only the locking half touches the report button; findNow enables it again, and just for a
    // run that was not cancelled.
    if (running) form_["cmdReport"].setEnabled(false);
    forms::showPointer(running ? forms::kPointerHourglass : forms::kPointerDefault);
}

DateFilter FindPanel::dateFilter() {
    DateFilter f;
    // The first button found set decides, and None is left when no button is set. The bounds and
    // counts below are copied as typed in every mode.
    f.mode = form_["optDateAll"].value() == 1          ? DateMode::All
             : form_["optBetween"].value() == 1        ? DateMode::Between
             : form_["optPreviousDays"].value() == 1   ? DateMode::PreviousDays
             : form_["optPreviousMonths"].value() == 1 ? DateMode::PreviousMonths
                                                       : DateMode::None;
    f.lower = form_["txtDateLo"].text();
    f.upper = form_["txtDateHi"].text();
    f.dayFirst = form_["optDDMM"].value() == 1;
    f.previousDays = form_["txtPreviousDays"].text();
    f.previousMonths = form_["txtPreviousMonths"].text();
    return f;
}

// Takes a snapshot of the search options from all tabs, not just the selected one; c.tab records
// which was selected. findNow calls it after the checks and before the search handles events, so
// later changes on the form do not reach a running search.
Criterion FindPanel::criterion() {
    auto on = [this](const char* name) { return form_[name].value() == 1; };
    auto choice = [&](const char* include, const char* exclude, const char* only) {
        return on(include) ? Choice::Include : on(exclude) ? Choice::Exclude : on(only) ? Choice::Only : Choice::None;
    };
    Criterion c;
    c.tab = static_cast<Tab>(form_["SSTab1"].tab());
    c.validate = on("chkAllValidate");
    c.messageOnUnmatch = on("chkAllMessage");
    c.latinText = form_["txtContainingText"].text();
    c.cyrillicText = form_["txtContainingTextCyrillic"].text();
    c.wildcard = on("chkWildcardText");
    // The address of scoreFonts_ is handed over and not a copy, so the panel has to outlive the
    // use of this criterion.
    c.text = {on("optLatin"), on("chkCaseSensitive"), on("chkWholeWord"), &scoreFonts_};
    c.font = form_["txtContainingFont"].text();
    c.fontOptions = {choice("optOutlineInclude", "optOutlineExclude", "optOutlineOnly"),
                     choice("optCode10Include", "optCode10Exclude", "optCode10Only")};
    // Replaces the decimal symbol in use by a point: where it is a comma, "2,5" is passed on as
    // "2.5". Fields that hold numbers go through here, while the search texts are taken as typed.
    auto number = [this](const char* name) {
        std::string t = form_[name].text();
        for (char& ch : t)
            if (ch == decimalSymbol_) ch = '.';
        return t;
    };
    // These values are placed by position, with page before bar in the flags as well as in the
    // fonts and sizes. A swapped pair of the same type would still compile.
    c.number = {number("txtContainingNumber"),
                number("txtContainingNumberUpper"),
                on("optBarPage"),
                choice("optCircleInclude", "optCircleExclude", "optCircleOnly"),
                choice("optBoxInclude", "optBoxExclude", "optBoxOnly"),
                on("optPageInclude"),
                on("optBarInclude"),
                {settings_.pageNumberFont, settings_.barNumberFont, settings_.pageNumberSize, settings_.barNumberSize}};
    c.symbol = form_["txtSymbol"].text();
    c.code9 = on("optCode9include");
    c.code11 = on("optCode11include");
    c.library = form_["txtLibrary"].text();
    c.par1 = {form_["txtPar1"].text(), form_["txtParNumber"].text(), number("txtParValue"), number("txtMargin")};
    return c;
}

void FindPanel::clearLists() {
    for (const ResultColumn& c : kColumns) form_[c.list].clear();
}

// Adds one entry to each list, so a row has the same index in all of them; openInScore relies on
// that. kColumns must not have more columns than the seven entries that listEntries returns.
void FindPanel::showRow(const ResultRow& row) {
    auto entries = listEntries(row);
    for (size_t i = 0; i < kColumns.size(); ++i) form_[kColumns[i].list].addItem(entries[i]);
}

// Rebuilds the lists from results_, which performSort needs after it has changed the order of the
// rows.
void FindPanel::showAllRows() {
    clearLists();
    for (const ResultRow& row : results_) showRow(row);
}

// Runs a whole search: checks the form, fills results_ from the folder catalogue, lets
// processDrives work on that table, then shows the totals. The profile is saved and the lists are
// cleared before the checks, so both also happen when a search is refused. Cancel can come in
// during either stage, since the callbacks handle events while the work goes on.
void FindPanel::findNow() {
    writeProfile();
    clearLists();
    form_["lblFoundSofar"].setVisible(false);
    std::string named = form_["txtName"].text();
    // A name field that is empty or holds only blanks ends the search without a message.
    if (named.find_first_not_of(' ') == std::string::npos) return;
    if (criterionRefused() || datesRefused()) return;
    Criterion c = criterion();
    lockPanel(true);
    // A request left from a cancelled run would stop this one at its first check.
    stopRequest_.clear();
    results_.clear();
    unreadableFolders_.clear();
    counters_.matches = 0;
    counters_.unmatches.clear();
    auto progress = [this](const std::string& text) {
        form_["txtProgress"].setText(text);
        // Handling events here lets the new text appear and a click on Cancel be noticed.
        forms::doEvents();
    };
    auto stop = [this] { return !stopRequest_.empty(); };
    progress("Scanning catalog for above drive/dir/subdirectories");
    platform::LocalDateTime now = platform::now();
    CatalogueContext context{startFolder_, nameMasks_, dates_, dateFilter(), {now.year, now.month, now.day}};
    std::string lookIn = form_["txtLookIn"].text();
    // Fills results_ with the files found. Folders that cannot be read do not end the search; they
    // are collected for the report.
    makeDirectory(lookIn, context, results_,
                  {progress, stop, [this](const std::string& folder) { unreadableFolders_.push_back(folder); },
                   [] { forms::doEvents(); }});
    // Counted before processDrives gets the same table, so this is the number of files in the
    // catalogue and not of matches.
    form_["txtFilesScanned"].setText(std::to_string(results_.size()));
    progress("");
    // After a cancel during the catalogue stage the scan is left out, but the summary and the
    // unlocking below still run.
    if (stopRequest_.empty()) {
        forms::Control& fileBar = form_["panValidFloodFile"];
        // The hooks hold fileBar and the local callbacks, some by reference, so they may be used
        // only within this call.
        ScanHooks hooks{
            .progress = progress,
            .fileProgress = [&fileBar](int percent) { fileBar.setValue(percent); },
            .doEvents = [] { forms::doEvents(); },
            .stopRequested = stop,
            .continueAfterUnmatch =
                [](const std::string& path) {
                    return platform::msgBox("Unmatching file: " + path + "\r\nContinue?", Icon::Exclamation,
                                            platform::Buttons::YesNo) == platform::Answer::Yes;
                },
            .shown = [this](const ResultRow& row) { showRow(row); },
            .matchSoFar =
                [this](int matches) {
                    form_["lblFoundSofar"].setCaption("Match so far:" + kiv::vbStrWhole(matches));
                    form_["lblFoundSofar"].setVisible(true);
                    forms::doEvents();
                },
            .ignoreFinale = form_["chkIggFinale"].visible() && form_["chkIggFinale"].value() == 1,
        };
        // The shown hook adds rows one by one during the scan, so the lists have to start empty.
        clearLists();
        fileBar.setValue(0);
        processDrives(results_, c, counters_, hooks, items_);
        progress("");
    }
    summary();
    // Events still waiting are handled here while the panel is locked; only then are the buttons
    // given back.
    forms::doEvents();
    lockPanel(false);
    // The sort is done by the finder itself, so it is always there.
    for (const ResultColumn& col : kColumns) form_[col.button].setEnabled(true);
    if (stopRequest_.empty()) form_["cmdReport"].setEnabled(true);
}

// Shows the closing line of a run. After a cancel the partial table and the unmatched files are
// dropped first, so the unmatched count reads 0. A full run with 12 matches, 3 Finale files and 1
// unmatched file gives "Analysis complete. 12 Score files matching criterium. Finale: 3, Unmatch:
// 1".
void FindPanel::summary() {
    std::string text = "Analysis complete.";
    if (!stopRequest_.empty()) {
        text = "Interrupted.";
        form_["txtProgress"].setText(text);
        forms::doEvents();
        results_.clear();
        counters_.unmatches.clear();
    }
    // Tab 0 without validation only lists files, so there are no matches to count, and the number
    // of files takes the place of the whole text.
    bool listedOnly = form_["SSTab1"].tab() == 0 && form_["chkAllValidate"].value() != 1;
    if (listedOnly)
        text = "Files listed:" + kiv::vbStrWhole(counters_.analysed);
    else
        text += kiv::vbStrWhole(counters_.matches) +
                " Score files matching criterium. Finale:" + kiv::vbStrWhole(counters_.finale) +
                ", Unmatch:" + kiv::vbStrWhole(static_cast<long>(counters_.unmatches.size()));
    form_["txtProgress"].setText(text);
}

// Takes the index from List1 but the path from List7, because List1 shows a mask for long names.
// With no row selected, or without KIVSCORE.EXE in the start folder, nothing happens.
void FindPanel::openInScore() {
    int i = form_["List1"].listIndex();
    if (i < 0 || i >= form_["List7"].listCount()) return;
    std::string path = form_["List7"].list(i);
    if (!kiv::FileExists(inStartFolder("KIVSCORE.EXE"))) return;
    // Commas end the path on the command line below, so a path that contains one could not be told
    // apart from its separators.
    if (kiv::refusedForComma("KIVSCORE.EXE", path)) return;
    kiv::launch::ExecCmd("KIVSCORE.EXE " + path + ",,", kExecCmd);
}

// Sorts results_ by one column and writes the work files around it: WK0 the key and direction, WK1
// the rows before, WK2 the rows after. The sort itself works on the table in memory. If WK0 or WK1
// cannot be written, the method returns with order and direction unchanged, so the next click
// tries the same sort again.
void FindPanel::performSort(size_t column) {
    char key = static_cast<char>('1' + column);
    // A reference, so the change in the last line is kept for the next click on this column.
    char& direction = sortDirections_[column];
    // The braces make a string of two characters, such as "2A" for size ascending. Parentheses
    // would take the key as a repeat count.
    if (!platform::writeLines(inStartFolder("KIVFIND.WK0"), {std::string{key, direction}})) {
        platform::msgBox("Failed to open KIVFIND.WK0 for output", Icon::Critical);
        return;
    }
    forms::BusyPointer busy;
    bool upper = form_["mnuSortU"].checked();
    platform::ReplacingFile before(inStartFolder("KIVFIND.WK1"));
    for (const ResultRow& row : results_) before.writeLine(workLine(row, upper));
    if (!before.commit()) {
        // A sort of a work file that does not hold this table would replace it by another one.
        platform::msgBox("Failed to open KIVFIND.WK1 for output", Icon::Critical);
        busy.done();
        return;
    }
    sortRows(results_, key, direction, upper);
    platform::ReplacingFile after(inStartFolder("KIVFIND.WK2"));
    for (ResultRow& row : results_) {
        // workLine upper-cases only the line it returns. Storing the texts back makes the lists
        // show what WK2 holds.
        if (upper) {
            row.path = kiv::upperCase(row.path);
            row.creator = kiv::upperCase(row.creator);
            row.dateTime = kiv::upperCase(row.dateTime);
        }
        after.writeLine(workLine(row, upper));
    }
    bool written = after.commit();
    busy.done();
    // A failure here is only reported: the table is already sorted, so it is still shown and the
    // direction still changes.
    if (!written) platform::msgBox("Failed to open KIVFIND.WK2 for input", Icon::Critical);
    showAllRows();
    direction = direction == 'A' ? 'D' : 'A';
}

// Builds the report's line on the options of the selected tab, with the values as typed. The All
// tab has none and gives an empty string, for which writeReport leaves the line out.
std::string FindPanel::optionsLine() {
    auto on = [this](const char* name) { return form_[name].value() == 1; };
    auto onOff = [&](const char* name) { return std::string(on(name) ? "ON" : "OFF"); };
    const std::string prefix = " Options . . . . . . ";
    switch (static_cast<Tab>(form_["SSTab1"].tab())) {
        case Tab::Text: {
            // The box has three states, and 2 is reported as DISABLED, so a plain on/off test
            // would not do.
            int whole = form_["chkWholeWord"].value();
            std::string rest = ", Whole word=" +
                               std::string(whole == 1   ? "ON"
                                           : whole == 2 ? "DISABLED"
                                                        : "OFF") +
                               ", Case sensitive=" + onOff("chkCaseSensitive") +
                               ", Wildcard=" + onOff("chkWildcardText");
            if (on("optLatin")) return prefix + "Search string=" + form_["txtContainingText"].text() + rest;
            return prefix + "Search string=  (Cyrillic not shown) " + rest;
        }
        case Tab::Font:
            return prefix + "Search font=" + form_["txtContainingFont"].text() +
                   ", Code10=" + choiceWord(on("optCode10Include"), on("optCode10Only")) +
                   ", Outline=" + choiceWord(on("optOutlineInclude"), on("optOutlineOnly"));
        case Tab::Number: {
            const std::string& upper = form_["txtContainingNumberUpper"].text();
            // An upper bound turns the number into a range: 2 with an upper field of 5 gives
            // "Range=2 to 5".
            std::string n = upper.empty() ? "Number=" + form_["txtContainingNumber"].text()
                                          : "Range=" + form_["txtContainingNumber"].text() + " to " + upper;
            // Each branch needs a std::string near its start, since two character literals cannot
            // be joined with a plus sign.
            std::string t =
                on("optBarPage")
                    ? "Bar/Page, Bar=" + std::string(on("optBarInclude") ? "INCLUDE" : "EXCLUDE") +
                          ", Page=" + (on("optPageInclude") ? "INCLUDE" : "EXCLUDE")
                    : "Circle/Box, Circle=" + std::string(choiceWord(on("optCircleInclude"), on("optCircleOnly"))) +
                          ", Box=" + choiceWord(on("optBoxInclude"), on("optBoxOnly"));
            return prefix + n + ", Type=" + t;
        }
        case Tab::Symbol:
            return prefix + "Symbol=" + form_["txtSymbol"].text() +
                   ", Code9=" + (on("optCode9include") ? "INCLUDE" : "EXCLUDE") +
                   ", Code11=" + (on("optCode11include") ? "INCLUDE" : "EXCLUDE");
        case Tab::Library: return prefix + "Library=" + form_["txtLibrary"].text();
        case Tab::Par1:
            return prefix + "Par1=" + form_["txtPar1"].text() + ", Par" + form_["txtParNumber"].text() + "=" +
                   form_["txtParValue"].text() + ", Margin=" + form_["txtMargin"].text();
        case Tab::All: return {};
    }
    return {};
}

// Names the date filter for the report. With no button set it gives "All", the same as for the
// button that takes all dates.
std::string FindPanel::dateFilterText() {
    auto on = [this](const char* name) { return form_[name].value() == 1; };
    auto count = [this](const char* name) {
        // The cast drops any fraction, so 2.5 counts as 2. The result starts with a blank, which
        // is why "Previous" is joined to it without one.
        return kiv::vbStrWhole(static_cast<long>(kiv::vbVal(form_[name].text(), kiv::ValRule::SettingsValue)));
    };
    if (on("optBetween"))
        return "Between " + form_["txtDateLo"].text() + " and " + form_["txtDateHi"].text() +
               " (format=" + (on("optDDMM") ? "dd/mm/yyyy)" : "mm/dd/yyyy)");
    if (on("optPreviousMonths")) return "Previous" + count("txtPreviousMonths") + " month(s)";
    if (on("optPreviousDays")) return "Previous" + count("txtPreviousDays") + " day(s)";
    return "All";
}

// Writes KIVFIND.SUM from the table of the last search and opens it in Notepad. The options, names
// and dates in the heading are read from the form at this moment, not from the criterion the
// search used. With the upper-case menu item checked, writeReport also changes the paths in
// results_.
void FindPanel::report() {
    std::string path = inStartFolder("KIVFIND.SUM");
    forms::BusyPointer busy;
    bool all = form_["SSTab1"].tab() == 0;
    platform::LocalDateTime now = platform::now();
    ReportContext context{
        .versionText = kiv::versionText(kiv::thisProgramVersion()),
        .date = kiv::dateText(now),
        .time = kiv::timeText(now),
        .named = form_["txtName"].text(),
        .lookIn = form_["txtLookIn"].text(),
        .tab = std::string(kTabs[static_cast<size_t>(form_["SSTab1"].tab())]),
        .scanNote = all ? (form_["chkAllValidate"].value() == 1 ? ", Scan=ON" : ", Scan=OFF") : "",
        .optionsLine = optionsLine(),
        .dateFilter = dateFilterText(),
        .upper = form_["mnuSortU"].checked(),
        .unmatches = counters_.unmatches,
        .unreadableFolders = unreadableFolders_,
    };
    platform::ReplacingFile report(path);
    writeReport(results_, context, [&report](const std::string& line) { report.writeLine(line); });
    // The file must be committed before Notepad is started, as it is opened there by its final
    // path.
    bool written = report.commit();
    busy.done();
    if (!written) {
        platform::msgBox("Failed to open KIVFIND.SUM report for output", Icon::Critical);
        return;
    }
    kiv::launch::ExecCmd("NOTEPAD.EXE " + path, kExecCmd);
}

}  // namespace kivfind
