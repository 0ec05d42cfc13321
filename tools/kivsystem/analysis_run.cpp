/*
 * Groups the selected files into pages, reads each page into the shared item table, numbers its
 * systems on from the pages before, reports layout warnings and writes the analysis table.
 * analyseSelection resets the state and starts Analysis::run, which needs the complete page list
 * before it reads anything. For each page the order is read, number, check, write, because the
 * written lines use the system numbers. The state's table is refilled for each page and holds the
 * last one at the end. An exception gives up one page only; the loop goes on with the next.
 */
#include "analysis_run.h"

#include "file_name_parts.h"
#include "page_checks.h"
#include "system_messages.h"
#include "verdict.h"

#include "common/date_time_text.h"
#include "common/file_paths.h"
#include "common/music/rounding.h"
#include "common/print_line.h"
#include "common/program_version.h"
#include "common/vb_numbers.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/text_lines.h"

#include <algorithm>
#include <exception>

namespace kivsystem {
namespace music = kiv::music;

namespace {

// The letters of a page are compared with the beginning of this string, so "AB" and "ABC" are in
// order while "BA", "AC" and "AA" give the warning.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

std::string separator() {
    std::string line{"* "};
    line.append(87, '=');
    return line;
}

// A page key put back together with one sequence letter.
std::string withLetter(const std::string& key, char letter) {
    // The key is name, number and suffix without the letter; taking it apart again shows where the
    // letter belongs, between number and suffix. The result has no folder, so the caller adds one
    // where it is needed.
    std::string name = extractPartName(key);
    name += extractPartNumb(key);
    name += letter;
    name += extractPartSuff(key);
    return name;
}

// A file with a letter joins the page with the same key, or starts it; the folder stays that of
// the first file. A file without a letter always starts a page of its own, even if its name comes
// twice.
void enter(std::vector<Page>& pages, const std::string& key, const std::string& letter, const std::string& folder) {
    if (!letter.empty()) {
        auto page = std::find_if(pages.begin(), pages.end(), [&](const Page& p) { return p.key == key; });
        if (page != pages.end()) {
            page->letters += letter;
            return;
        }
    }
    pages.push_back({key, letter, folder});
}

// The analysis table, written page by page, so that it stays as far as it got.
class AnalysisTable {
public:
    // Empties the file at the start of a run, since flush only appends and would otherwise add to
    // an earlier table.
    AnalysisTable() {
        if (!kiv::platform::replaceFile(kAnalysisTable, ""))
            fatal(std::string("Failed to create report file: ") + std::string(kAnalysisTable));
    }
    void add(std::string line) { lines_.push_back(std::move(line)); }
    // Appends the lines gathered since the last call and then forgets them, so that no line is
    // written twice.
    void flush() {
        if (lines_.empty()) return;
        if (!kiv::platform::appendFile(kAnalysisTable, kiv::platform::joinLines(lines_)))
            fatal(std::string("Failed to write report file: ") + std::string(kAnalysisTable));
        lines_.clear();
    }

private:
    std::vector<std::string> lines_;
};

std::string heading() {
    kiv::platform::LocalDateTime moment = kiv::platform::now();
    std::string line{"* KivSystem - "};
    line += kiv::versionText(kiv::thisProgramVersion());
    line += "   " + kiv::dateText(moment);
    line += "   " + kiv::timeText(moment);
    return line;
}

std::string pageLine(const Page& page) {
    return kiv::PrintLine().text("* ").text(page.key).zone().text(page.letters).zone().text(page.folder).str();
}

// The columns must match those of itemRow: a zone() there moves on to the next field named here.
std::string itemHeading() {
    kiv::PrintLine line;
    line.text("* ").text("Nr");
    for (const char* field : {"Par1", "Staff", "Cue/Id", "System", "Staves", "Bottom", "Filename"})
        line.zone().text(field);
    return line.str();
}

// The row of a cue rest, a staff or a left barline; nothing for other items.
std::optional<std::string> itemRow(int nr, const music::Item& item) {
    auto single = kiv::Precision::Single;
    kiv::PrintLine line;
    line.text("* ").number(nr, single).zone().number(item.par[1], single).zone().number(item.par[2], single).zone();
    if (item.par[1] == music::kRestCode) return line.number(item.par[13], single).str();
    if (item.par[1] == music::kStaffCode) {
        line.number(item.par[9], single).zone().number(item.par[18], single).zone();
        line.number(item.par[19], single).zone().number(item.par[20], single).zone();
        return line.text(item.text).str();
    }
    // The three zone() calls in a row leave System and Staves empty, so that par[20] stands under
    // Bottom as it does for a staff. The span in par[4] takes the Cue/Id column.
    if (item.par[1] == music::kBarlineCode && item.par[20] == 1)
        return line.number(item.par[4], single).zone().zone().zone().number(item.par[20], single).str();
    return std::nullopt;
}

// Needs the number that numberSystems puts in par[18]. With par[18] = 2, par[9] = 5, par[2] = 3,
// par[19] = 4 and the text "Viola" the line is "SYSTEM=2,INSTRID=5,NEWSTAFF=3,STAVESUP=4,Viola".
std::string systemLine(const music::Item& staff) {
    std::string line{"SYSTEM="};
    line += kiv::vbPlainSingle(staff.par[18]);
    line += ",INSTRID=" + kiv::vbPlainSingle(staff.par[9]);
    line += ",NEWSTAFF=" + kiv::vbPlainSingle(staff.par[2]);
    line += ",STAVESUP=" + kiv::vbPlainSingle(staff.par[19]);
    line += ",";
    line += staff.text;
    return line;
}

// Holds references only, so the names, the state and the hooks must outlive the object.
class Analysis {
public:
    Analysis(const std::vector<std::string>& names, AnalysisState& state, const AnalysisHooks& hooks)
        : names_(names), state_(state), hooks_(hooks) {}

    void run() {
        std::vector<Page> pages = pageList(names_, hooks_.doEvents);
        AnalysisTable table;
        table.add(heading());
        for (const Page& page : pages) {
            table.add(pageLine(page));
            if (!page.letters.empty()) ++state_.multifilePages;
        }
        table.add(separator());
        table.flush();
        // The number of systems on the pages done so far. If the first page has three, the second
        // starts at 4. A page given up while it is being read adds nothing.
        int systemOffset = 0;
        for (const Page& page : pages) {
            try {
                readPage(page);
                systemOffset += numberSystems(systemOffset);
                PageNaming naming{state_.currentFile, !page.letters.empty()};
                for (const std::string& warning : pageChecks(state_.table, naming, hooks_.allowZeroId)) inform(warning);
                writePage(table);
            } catch (const std::exception& fault) {
                // An unexpected fault abandons the page; the verdict then trusts nothing.
                state_.faulted = true;
                std::string text{"The analysis of a page was abandoned at a fault: "};
                text += fault.what();
                text += kCrLf;
                text += "File: " + state_.currentFile;
                inform(text);
            }
            // Stands outside the try block, so the lines a page added before a fault still reach
            // the file.
            table.flush();
        }
    }

private:
    void readPage(const Page& page) {
        music::ItemTable& items = state_.table;
        items.clear();
        if (page.letters.empty()) {
            // A key with a backslash is already a full name; any other is taken from the folder of
            // the first selected name.
            state_.currentFile =
                page.key.find('\\') != std::string::npos ? page.key : kiv::inFolder(state_.inputFolder, page.key);
            readBarData(state_.currentFile, 0, items, state_.clefs, hooks_.doEvents);
            sort_item_table(items, true);
            deleteLeftBarlines(items);
            return;
        }
        int offset = 0;
        // Goes from the last letter to the first, from the bottom file to the top one. Each file
        // is read with the highest staff number so far as its offset: if the staves of file B
        // reach 4, file A is read with 4. Afterwards offset is the highest staff of the page and
        // currentFile the top file, which the message below relies on.
        for (auto letter = page.letters.rbegin(); letter != page.letters.rend(); ++letter) {
            state_.currentFile = page.folder + withLetter(page.key, *letter);
            readBarData(state_.currentFile, offset, items, state_.clefs, hooks_.doEvents);
            for (const music::Item& item : items.rows())
                if (item.par[1] == music::kStaffCode)
                    offset = std::max(offset, static_cast<int>(music::roundTo16Clamped(item.par[2])));
        }
        sort_item_table(items, true);
        deleteLeftBarlines(items);
        bool systemBarline = false;
        for (music::Item& item : items.rows()) {
            if (item.par[1] == music::kStaffCode) {
                // The page is made into one system: staff 1 gets the full number of staves, and
                // the others lose their count and their par[20] mark, so numberSystems cannot
                // start a system at them.
                if (item.par[2] == 1) {
                    item.par[19] = static_cast<float>(offset);
                } else {
                    item.par[19] = 0;
                    item.par[20] = 0;
                }
            } else if (item.par[1] == music::kBarlineCode && item.par[20] == 1) {
                // Only the barline on staff 1 keeps its span; without one the page has nothing to
                // hold its files together, and the run stops below.
                if (item.par[2] != 1)
                    item.par[4] = 0;
                else
                    systemBarline = true;
            }
        }
        if (!systemBarline)
            fatal(std::string("No system barline encountered in multifile page. Top file is: ") + state_.currentFile);
    }

    // Numbers the systems of the page from its top, after the `offset` systems
    // of the pages before; gives the number of systems.
    int numberSystems(int offset) {
        auto& rows = state_.table.rows();
        int system = 0;
        // Runs from the last row to the first. A staff with par[20] == 1 starts a new system, and
        // the staves met after it share its number until the next such staff.
        for (auto item = rows.rbegin(); item != rows.rend(); ++item) {
            if (item->par[1] != music::kStaffCode) continue;
            if (item->par[20] == 1) ++system;
            item->par[18] = static_cast<float>(system);
        }
        // The count so far runs against the wanted order, so it is turned round. With two systems
        // and an offset of 3, the first one met becomes 2 - 1 + 1 + 3 = 5 and the last one 4. A
        // page without staves gives 0.
        float n = 0;
        for (const music::Item& item : rows)
            if (item.par[1] == music::kStaffCode) n = std::max(n, item.par[18]);
        for (music::Item& item : rows)
            if (item.par[1] == music::kStaffCode) item.par[18] = n - item.par[18] + 1 + static_cast<float>(offset);
        return static_cast<int>(n);
    }

    void writePage(AnalysisTable& table) {
        const auto& rows = state_.table.rows();
        table.add(itemHeading());
        // The number printed is the item's place among all rows, so it skips where itemRow gives
        // nothing.
        for (std::size_t n = 0; n < rows.size(); ++n)
            if (auto row = itemRow(static_cast<int>(n + 1), rows[n])) table.add(*row);
        table.add(separator());
        for (const music::Item& item : rows)
            if (item.par[1] == music::kStaffCode) table.add(systemLine(item));
        table.add(separator());
    }

    const std::vector<std::string>& names_;
    AnalysisState& state_;
    const AnalysisHooks& hooks_;
};

}  // namespace

std::vector<Page> pageList(const std::vector<std::string>& names, const std::function<void()>& doEvents) {
    std::vector<Page> pages;
    for (const std::string& name : names) {
        if (doEvents) doEvents();
        std::string bare = kiv::withoutPath(name);
        std::string partName = extractPartName(name), number = extractPartNumb(name);
        std::string letters = extractPartPage(name), suffix = extractPartSuff(name);
        // The four parts joined must give back the bare name exactly; otherwise part of it was not
        // understood and could be lost when the key is built.
        if (partName + number + letters + suffix != bare) fatal(namingProblem(name));
        if (number.empty()) fatal(std::string("Filename has no numeric part. This is required for KivSystem: ") + name);
        // Two or more letters after the number are not a sequence letter. They go into the name,
        // and the emptied number sends the file to the branch that gives it its own page under its
        // full name.
        if (letters.size() >= 2) {
            partName += number + letters;
            number.clear();
            letters.clear();
        }
        std::string folder = kiv::justPath(name);
        if (number.empty() || (letters.empty() && partName.empty()))
            enter(pages, name, {}, folder);
        else
            enter(pages, partName + number + suffix, letters, folder);
    }
    // Must wait until all names are entered, as only then is it known whether a letter has
    // partners. A lone one goes back into the name, so the file is read as an ordinary page and is
    // not counted in multifilePages.
    for (Page& page : pages) {
        if (page.letters.size() == 1) {
            page.key = withLetter(page.key, page.letters[0]);
            page.letters.clear();
        } else if (page.letters.size() >= 2 && page.letters != kAlphabet.substr(0, page.letters.size())) {
            std::string text{"File selection has Page letters that do not start with A or are not consecutive: "};
            text += kCrLf;
            text += page.key + " [" + page.letters + "]";
            text += kCrLf;
            text += kCrLf;
            text += "This is a warning only. The program will proceed.";
            inform(text);
        }
    }
    return pages;
}

void analyseSelection(const std::vector<std::string>& names, AnalysisState& state, const AnalysisHooks& hooks) {
    state.multifilePages = 0;
    state.faulted = false;
    // front() needs at least one name. readPage uses this folder for keys without a path.
    state.inputFolder = kiv::justPath(names.front());
    const std::string& first = names.front();
    if (first.size() >= 12 && first.ends_with("WORK0001.MUS")) {
        std::string text{"Input file cannot be "};
        text += first;
        text += kCrLf;
        text += "That name is reserved for output.";
        text += kCrLf;
        text += "You need to rename the group of files (using KivRenam > File) and retry.";
        fatal(text);
    }
    // Clears what an earlier analysis with the same state left; the item table needs no clearing
    // here because readPage does it for each page.
    state.clefs.clear();
    Analysis(names, state, hooks).run();
}

}  // namespace kivsystem
