/*
 * Makes the lines of a run's report and writes them to its file. reportHeader gives the title and
 * the column head, and summaryLines gives the totals that belong to the selected tab and its
 * options. ReportFile holds its lines in memory and remembers how many are in the file, so flush
 * can be called repeatedly and appends just the new ones.
 */
#include "run_report.h"

#include "platform/files.h"
#include "platform/text_lines.h"

#include <algorithm>

namespace kiv::editor {
namespace {

std::string n(std::int32_t count) { return std::to_string(count); }

}  // namespace

bool ReportFile::flush() {
    if (written_ >= lines_.size()) return true;
    // With five lines held and three written, this copies the last two.
    std::vector<std::string> fresh(lines_.begin() + static_cast<std::ptrdiff_t>(written_), lines_.end());
    // On failure the count stays as it was, so the next flush tries the same lines again.
    if (!platform::appendFile(path_, platform::joinLines(fresh))) return false;
    written_ = lines_.size();
    return true;
}

std::vector<std::string> reportHeader(std::string_view date, std::string_view time, std::string_view longestName,
                                      std::string_view title) {
    // At least 4, the length of "File", which the resize below would otherwise cut short. A
    // longest name of 11 characters gives "File" with seven blanks, over 11 dashes.
    std::size_t width = std::max<std::size_t>(longestName.size(), 4);
    std::string file = "File";
    file.resize(width, ' ');
    std::string first(title);
    // The date follows the title directly, so a title has to bring its own blank at the end.
    first += date;
    first += ' ';
    first += time;
    return {first, " ", file, std::string(width, '-')};
}

// Reads the options when called, so the panel must still stand as it did for the run, or the
// counters are shown under the wrong heading.
std::vector<std::string> summaryLines(forms::Form& panel, const RunCounters& c, std::string_view plateNumber) {
    auto set = [&panel](std::string_view control) { return panel[control].value() == 1; };
    auto text = [&panel](std::string_view control) { return panel[control].text(); };
    forms::Control& tabs = panel["tabEdit"];
    int tab = tabs.tab();
    std::vector<std::string> out;
    // editCount serves several tabs, and the selected tab decides what it is said to count.
    if (tab == kClefTab) out.push_back("Number of clefs changed . . . . . . . . . . " + n(c.editCount));
    if (tab == kRestTab && set("chkEditRestOne")) {
        out.push_back("Number of Whole rest 1's set  . . . . . . . " + n(c.restOneSetCount));
        out.push_back("Number of Whole rest 1's reset  . . . . . . " + n(c.restOneResetCount));
    }
    if (tab == kRestTab && set("chkToEuropeanRest"))
        out.push_back("Number of multiRests converted  . . . . . . " + n(c.multiRestCount));
    if (tab == kStaffTab && set("optEditStaffInstrId"))
        out.push_back("Number of instrument Ids. set . . . . . " + n(c.editCount));
    if (tab == kStaffTab && set("optEditStaffIRemove"))
        out.push_back("Number of staves removed. . . . . . . . " + n(c.editCount));
    if (tab == kTextTab && set("optEditDeleteModify")) {
        std::string in = text("txtEditFontInput"), fonts = " (Font " + in + " to " + text("txtEditFontOutput") + ")";
        if (set("optEditDeleteText"))
            out.push_back("Number of Code16 items deleted  . . . . . . " + n(c.textDeleteCount) + " (Font " + in + ")");
        if (set("optEditModifyText") && !set("chkEditModifyInclude"))
            out.push_back("Number of Code16 fonts modified . . . . . . " + n(c.editCount) + fonts);
        if (set("optEditModifyText") && set("chkEditModifyInclude"))
            out.push_back("Number of Code16/Code10 fonts modified  . . " + n(c.editCount) + fonts);
    }
    if (tab == kTextTab && set("optEditSearch"))
        out.push_back("Number of replaces . . . . . . " + n(c.editCount) + " (Find string: " +
                      text("txtEditSearchString1") + " Replace string: " + text("txtEditSearchString2") + ")");
    if (tab == kTextTab && set("optEditGeneratePlate"))
        out.push_back("Number of plate numbers generated . . . . . " + n(c.plateNumberCount) + "   " +
                      std::string(plateNumber));
    if (tab == kNumbersTab && (set("optEditFinger4") || set("optEditFingerDispl")))
        out.push_back("Number of fingers moved: " + n(c.editCount));
    // Found by caption, as in checkRun, and shows runTotal instead of editCount.
    if (tabs.tabCaption(tab) == "General") out.push_back("Number general updates. . . . . . . . . " + n(c.runTotal));
    if (tab == kSlurTab) out.push_back("Number of slurs vert aligned  . . . . . " + n(c.slurAlignCount));
    if (tab == kLyricsTab) out.push_back("Number of lyrics Par9 updated . . . . . " + n(c.lyricsCount));
    return out;
}

}  // namespace kiv::editor
