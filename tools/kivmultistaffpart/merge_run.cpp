/*
 * Makes one pass over the lines of a MusicXML file and merges the member parts of each staff group
 * into one part. Head and part list come first, then one part after another: a part of no group
 * goes straight to the output, an upper part is held as a work file, and a bottom part sets off
 * the merge of what is held. The list of held part numbers ties these steps together, so upper
 * parts have to be read before their bottom part. A stop is thrown as RunStop and turned into the
 * outcome's failure text, together with the output written so far.
 */
#include "merge_run.h"

#include "staff_merge.h"

#include <optional>

namespace kivmsp {
namespace {

bool contains(std::string_view line, std::string_view text) { return line.find(text) != std::string_view::npos; }

// The part number of an id line: the text after the "P" that follows the
// character after "=" (the opening quote, whatever it is), up to the first
// double quote. nullopt when there is no "P" there or no double quote after it.
enum class IdProblem { None, NoP, NoQuote };
struct PartId {
    IdProblem problem = IdProblem::None;
    std::string n;
};
// The marker must be in the line, which both callers check first. With the marker "<part id=", the
// line <part id="P12"> gives "12", id="Q1" gives NoP, and <part id='P1'> gives NoQuote, as no
// double quote follows.
PartId partId(std::string_view line, std::string_view marker) {
    std::size_t at = line.find(marker);
    std::size_t start = at + marker.size() + 1;
    if (start >= line.size() || line[start] != 'P') return {IdProblem::NoP, {}};
    std::size_t quote = line.find('"', start + 1);
    if (quote == std::string_view::npos) return {IdProblem::NoQuote, {}};
    return {IdProblem::None, std::string(line.substr(start + 1, quote - start - 1))};
}

// Keeps references to the line source and the groups, so both must outlive it. Output and work
// files are members, so they can still be fetched after run() has thrown.
class Pass {
public:
    Pass(const LineSource& lines, Encoding encoding, const std::vector<StaffGroup>& groups, std::size_t sizeHint)
        : lines_(lines), out_(encoding), groups_(groups) {
        out_.reserve(sizeHint);
    }

    void run() {
        copyHead();
        copyPartList();
        for (;;) {
            std::string line = nextNonEmpty("Reached end-of-file before </part>. Run aborted");
            if (line == "</score-partwise>") break;
            dispatchPart(line);
        }
        // Numbers still held here belong to upper parts that no later bottom part picked up. The
        // list ends in a comma, which is cut off for the message: "1,3," is shown as "1,3".
        if (!pending_.empty())
            throw RunStop{"Upper part(s) " + pending_.substr(0, pending_.size() - 1) +
                          " of a staff group came after its bottom part and could not be merged. Run aborted"};
        out_.write("</score-partwise>");
    }

    XmlWriter& out() { return out_; }
    WorkFiles& files() { return files_; }

private:
    bool next(std::string& line) { return lines_(line); }

    // Skips blank lines, so what is copied through here loses them. Member parts of a group are
    // read with next() instead and keep theirs until the merge.
    std::string nextNonEmpty(const char* atEnd) {
        std::string line;
        do {
            if (!next(line)) throw RunStop{atEnd};
        } while (line.empty());
        return line;
    }

    void copyHead() {
        for (;;) {
            std::string line = nextNonEmpty("Reached end-of-file before <part-list>. Run aborted");
            out_.write(line);
            // The line must match exactly, with one tab in front. With any other indent the search
            // runs on to the end of the input and stops there.
            if (line == "\t<part-list>") return;
        }
    }

    void copyPartList() {
        // The entries are collected before any is written, because an upper part can be dropped
        // only once its closing tag has been found.
        std::vector<std::string> entries;
        for (;;) {
            std::string line = nextNonEmpty("Reached end-of-file before </part-list>. Run aborted");
            if (line == "\t</part-list>") break;
            entries.push_back(std::move(line));
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!contains(entries[i], "<score-part id=") || !isUpperPart(entries[i])) continue;
            std::size_t end = i;
            while (end < entries.size() && !contains(entries[end], "</score-part>")) ++end;
            if (end == entries.size())
                throw RunStop{"Format error in <part-list>: no </score-part> after\r\n" + entries[i] +
                              "\r\nRun aborted"};
            // An empty string marks a dropped line. It cannot be mistaken for an input line, since
            // nextNonEmpty() returns no empty ones.
            for (std::size_t j = i; j <= end; ++j) entries[j].clear();
            i = end;
        }
        for (const std::string& entry : entries)
            if (!entry.empty()) out_.write(entry);
        out_.write("\t</part-list>");
    }

    // A part-list entry of a group's upper part: its group's member list,
    // without the bottom part at its end, still holds it.
    bool isUpperPart(const std::string& entry) {
        PartId id = partId(entry, "<score-part id=");
        if (id.problem != IdProblem::None) return false;
        const StaffGroup* group = groupOf(groups_, id.n);
        if (!group) return false;
        // The bottom part is cut off by its length, its digits and two commas. For ",3,4,5," with
        // bottom part 5 the length is 3 and 7 + 1 - 3 = 5 characters stay, ",3,4,", sharing the
        // comma. A list too short for this keeps nothing.
        std::size_t bottomLength = std::to_string(group->bottomPart).size() + 2;
        std::size_t keep = group->members.size() + 1 > bottomLength ? group->members.size() + 1 - bottomLength : 0;
        return group->members.substr(0, keep).find("," + id.n + ",") != std::string::npos;
    }

    void dispatchPart(const std::string& line) {
        auto refuse = [&](const char* message) { throw RunStop{line + "\r\n" + message}; };
        if (!contains(line, "\t<part id=")) refuse("Input sequence error. Expected <part id='Px'>. Run aborted");
        PartId id = partId(line, "<part id=");
        if (id.problem == IdProblem::NoP) refuse("Input error. P missing in expected <part id='Px'>. Run aborted");
        if (id.problem == IdProblem::NoQuote) refuse("Input error. Format error in <part id='Px'>. Run aborted");
        if (!groupOf(groups_, id.n)) {
            out_.write(line);
            for (;;) {
                std::string body = nextNonEmpty("Reached end-of-file before </part>. Run aborted");
                out_.write(body);
                if (body == "\t</part>") return;
            }
        }
        bool bottom = false;
        // All groups are searched, so a part counts as bottom part if any group names it so.
        for (const StaffGroup& g : groups_) bottom = bottom || g.bottomPart == partNumberValue(id.n);
        WorkFile part;
        part.push_back(line);
        for (;;) {
            std::string body;
            if (!next(body)) throw RunStop{"Reached end-of-file before </part>. Run aborted"};
            part.push_back(body);
            if (body == "\t</part>") break;
        }
        part.close();
        if (!bottom) {
            // The numbers are held in the order in which the parts are read, which need not be
            // that of the member list.
            pending_ += id.n + ",";
            files_[upperPartFile(id.n)] = std::move(part);
            return;
        }
        // The bottom part has one fixed file name whatever its number, so its merge has to follow
        // at once.
        files_[std::string(kBottomFile)] = std::move(part);
        // The attributes go out before the measures. The bottom number is added last for
        // mergePart: "3,4," becomes "3,4,5,". The list is then cleared, so the next group starts
        // with nothing held.
        mergeAttributes(files_, pending_, out_);
        mergePart(files_, pending_ + id.n + ",", out_);
        pending_.clear();
    }

    const LineSource& lines_;
    XmlWriter out_;
    const std::vector<StaffGroup>& groups_;
    WorkFiles files_;
    std::string pending_;
};

}  // namespace

MergeOutcome mergeStaffGroups(const LineSource& lines, Encoding outputEncoding, const std::vector<StaffGroup>& groups,
                              std::size_t sizeHint) {
    Pass pass(lines, outputEncoding, groups, sizeHint);
    MergeOutcome outcome;
    try {
        pass.run();
        outcome.merged = true;
    } catch (const RunStop& stop) {
        outcome.failure = stop.message;
    }
    // Done after a stop as well, so the caller gets the partial output and the work files left
    // over.
    outcome.output = pass.out().takeBytes();
    outcome.workFiles = std::move(pass.files());
    return outcome;
}

MergeOutcome mergeStaffGroups(const std::vector<std::string>& lines, Encoding outputEncoding,
                              const std::vector<StaffGroup>& groups) {
    // The lambda advances this index by reference, which is fine because the source is used only
    // during the call.
    std::size_t at = 0;
    return mergeStaffGroups(
        [&](std::string& line) {
            if (at >= lines.size()) return false;
            line = lines[at++];
            return true;
        },
        outputEncoding, groups);
}

}  // namespace kivmsp
