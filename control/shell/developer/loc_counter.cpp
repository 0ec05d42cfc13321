// The lines-of-code counter: a list of project (.VBP) and source files kept in
// KIVSOURCE.TXT, grown through the music-file selector, then counted into
// KIVSOURCE.PRN.
#include "developer_tools.h"

#include "common/date_time_text.h"
#include "common/file_paths.h"
#include "common/print_line.h"
#include "common/strings.h"
#include "common/tools/selection_handlers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/text_lines.h"
#include "platform/win_path.h"

namespace kiv::shell {
namespace {

using kiv::platform::kInformation;
constexpr const char* kList = "KIVSOURCE.TXT";
constexpr const char* kSummary = "KIVSOURCE.PRN";
// Starts with "*", the mark by which readEntries skips a line; without it the heading would be
// read as a file name.
constexpr const char* kListHeader = "* Names file for counting Lines of Code - ";

struct SourceEntry {
    std::string name;   // as listed: the first 50 characters of its line, trimmed
    std::string exact;  // spelt as the folder lists it; empty when not found
    // Lines that are not blank, for a project the sum over its sources; stays 0 when the file
    // cannot be read.
    long count = 0;
};

// The counter's selection: project files through the selector, no prompt.
const tools::SelectionRow kSourceSelection{
    .namesFile = names::kNamesFile,
    .reader = names::kSwitchboardNames,
    .selector = {tools::kSelector, true, launch::viaShell(launch::kSwitchboardShell), true, {}},
    .viewer = {{}, launch::kSwitchboardView},
};

std::string stamp() {
    platform::LocalDateTime now = platform::now();
    return dateText(now) + " -  " + timeText(now);
}

// Fills up but does not cut, so a longer text keeps its full length.
std::string padded(const std::string& s, std::size_t width) {
    return s.size() < width ? s + std::string(width - s.size(), ' ') : s;
}

// Reads the list back into entries. No value means that the list could not be read, which callers
// report; an empty vector is a list without entries.
std::optional<std::vector<SourceEntry>> readEntries() {
    auto lines = platform::readLines(kList);
    if (!lines) return std::nullopt;
    std::vector<SourceEntry> entries;
    for (const std::string& line : *lines) {
        if (line.starts_with("*") || trimBlanks(line).empty()) continue;
        // The second column is ignored and the exact name looked up afresh, so a line typed by
        // hand needs only the file name, and a file that has since appeared or gone is seen as it
        // is now.
        std::string name = trimBlanks(std::string_view(line).substr(0, 50));
        entries.push_back({name, ExactFileName(name)});
    }
    return entries;
}

// Writes the whole list anew under a fresh stamp. Besides the three heading lines only entries are
// written, so other "*" lines are not carried over.
bool writeList(const std::vector<SourceEntry>& entries) {
    std::vector<std::string> lines{kListHeader + stamp(),
                                   "* Close this view to add a line. Any line may be deleted by hand.", "*"};
    for (const SourceEntry& e : entries)
        lines.push_back(PrintLine().text(padded(e.name, 50)).zone().text(e.exact).str());
    return platform::writeLines(kList, lines);
}

// Returns false so that a caller can report and give up in one statement.
bool wouldNotOpen() {
    platform::msgBox("Wouldn't open..", kInformation);
    return false;
}

// Lines that are not blank.
std::optional<long> countLines(const std::string& path) {
    // A file that cannot be read gives no value, which keeps it apart from a file with 0 lines.
    auto lines = platform::readLines(path);
    if (!lines) return std::nullopt;
    long n = 0;
    for (const std::string& line : *lines)
        if (!trimBlanks(line).empty()) ++n;
    return n;
}

// The forms and modules a project file names, in its folder.
std::vector<std::string> projectSources(const std::vector<std::string>& project, const std::string& folder) {
    std::vector<std::string> sources;
    for (const std::string& raw : project) {
        std::string line = upperCase(raw);
        if (line.starts_with("FORM=") && line.ends_with(".FRM")) {
            sources.push_back(folder + line.substr(5));
        } else if (line.starts_with("MODULE=") && line.ends_with(".BAS")) {
            // A module line holds a name before its file: "modOne; modOne.bas" is cut after its
            // last blank and leaves MODONE.BAS. Without a blank the whole rest is the file.
            std::string rest = line.substr(7);
            auto blank = rest.rfind(' ');
            sources.push_back(folder + (blank == std::string::npos ? rest : rest.substr(blank + 1)));
        }
    }
    return sources;
}

// Adds to the entry's count for a project, so the entry must come in with 0, as readEntries makes
// it. An unreadable project stays at 0 without a message.
void count(SourceEntry& e) {
    if (!e.name.ends_with(".VBP")) {
        e.count = countLines(e.name).value_or(0);
        return;
    }
    auto project = platform::readLines(e.name);
    if (!project) return;
    for (const std::string& source : projectSources(*project, justPath(e.name))) {
        // A source that is missing is reported by name and skipped; the others still count.
        if (auto n = countLines(source))
            e.count += *n;
        else
            platform::msgBox("Failed to open file for counting: " + source, kInformation);
    }
}

std::vector<std::string> summary(const std::vector<SourceEntry>& entries) {
    std::vector<std::string> lines{"Lines of Code summary - " + stamp(), ""};
    long total = 0;
    for (const SourceEntry& e : entries) {
        lines.push_back(PrintLine()
                            .text(padded(std::to_string(e.count), 10))
                            .zone()
                            .text(padded(e.name, 50))
                            .zone()
                            .text(e.count == 0 ? "---> file not located <---" : e.exact)
                            .str());
        total += e.count;
    }
    lines.push_back(PrintLine().text("   Total number Lines of Code: ").number(static_cast<double>(total)).str());
    // Compares each pair of entries once, by file name without path or letter case; three of one
    // name therefore give three lines. The later entry is passed over when its file was not found.
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (std::size_t j = i + 1; j < entries.size(); ++j)
            if (!entries[j].exact.empty() &&
                equalsIgnoreCase(withoutPath(entries[i].name), withoutPath(entries[j].exact)))
                lines.push_back("   Duplicate module name: " + withoutPath(entries[i].name));
    return lines;
}

// Adds the selected names to the list until the developer says no more.
bool maintainList(const CounterLinks& links) {
    // Each round shows the list, asks, reads it again and rewrites it. The result is true once the
    // answer is not Yes, and false after a failure that has already been reported, so the caller
    // stays silent.
    while (true) {
        services::viewFile(links.shell, platform::absoluteWindowsPath(kList));
        std::string ask = std::string("Want to add another filename?") + "\r\n" + "(or maintain the file by hand?)";
        if (platform::msgBox(ask, platform::Icon::Exclamation, platform::Buttons::YesNo) != platform::Answer::Yes)
            return true;
        // Read after the view and the question, so that changes made by hand up to then are not
        // overwritten by writeList.
        auto entries = readEntries();
        if (!entries) {
            platform::msgBox("Failed to open..", kInformation);
            return false;
        }
        tools::SelectionContext context{links.shell.startFolder, "VBP", links.options.musicFolder, links.shell.osCode,
                                        links.shell.viewerProgram};
        // Only what this selection gives is added, also when the selector is refused.
        links.names.names.clear();
        links.names.count = 0;
        links.names.valid = false;
        tools::selectFiles(links.names, kSourceSelection, context, {links.launcher.hide, links.launcher.show, {}});
        // A refused selection leaves the count at 0, and the list is then written back with the
        // entries it had.
        for (int i = 0; i < links.names.count; ++i) {
            const std::string& name = links.names.names[static_cast<std::size_t>(i)];
            bool listed = false;
            // The search covers names added earlier in this loop, so a file selected twice is
            // listed once.
            for (const SourceEntry& e : *entries) listed = listed || e.name == name;
            if (listed)
                platform::msgBox("The name " + name + " is already in the file KIVSOURCE.TXT", kInformation);
            else
                entries->push_back({name, ExactFileName(name)});
        }
        if (!writeList(*entries)) return wouldNotOpen();
    }
}

}  // namespace

// Runs in a fixed order: make the list if there is none, let it grow, then count on request. An
// existing list is not touched by the first step.
void cmdCount(const CounterLinks& links) {
    if (!platform::fileExists(kList) &&
        !platform::writeLines(kList, {kListHeader + stamp(), "* Close this view to add a line", "*"})) {
        wouldNotOpen();
        return;
    }
    if (!maintainList(links)) return;
    if (platform::msgBox("Want to run the counting phase?", platform::Icon::Exclamation, platform::Buttons::YesNo) !=
        platform::Answer::Yes)
        return;
    // Read once more, because maintainList keeps its entries to itself and the list was shown
    // again after its last write.
    auto entries = readEntries();
    if (!entries) {
        platform::msgBox("Failed to open..", kInformation);
        return;
    }
    // Counting comes before summary, which reads the counts for its rows, its total and the mark
    // of a file not located.
    for (SourceEntry& e : *entries) count(e);
    if (!platform::writeLines(kSummary, summary(*entries))) {
        wouldNotOpen();
        return;
    }
    services::viewFile(links.shell, platform::absoluteWindowsPath(kSummary));
}

}  // namespace kiv::shell
