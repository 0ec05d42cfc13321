/*
 * Joins the staves of one staff group into a single part, reading one work file per upper part and
 * one for the bottom part. mergeAttributes writes the opening attributes with the staff count and
 * numbered clefs; mergePart then skips those attributes in each file and interleaves the music,
 * one measure of each staff in turn. Within a measure, a backup after each upper staff returns to
 * the measure's start, and voice numbers are shifted so that staves do not share them. mergePart
 * erases the work files when it is done, so mergeAttributes has to run before it.
 */
#include "staff_merge.h"

#include "common/vb_numbers.h"
#include "staff_groups.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kivmsp {
namespace {

bool contains(std::string_view line, std::string_view text) { return line.find(text) != std::string_view::npos; }

std::string numberedClef(long long number) { return "\t\t\t\t<clef number=\"" + std::to_string(number) + "\">"; }

// Copies lines up to and including the first that contains `until`.
void copyThrough(WorkFileReader& file, std::string_view until, XmlWriter& out) {
    // The only exit here is a matching line; a file that lacks the text is left to nextBefore.
    for (;;) {
        std::string line = file.nextBefore(until);
        out.write(line);
        if (contains(line, until)) return;
    }
}

// Copies a part's first clef, its clef line numbered.
void copyClef(WorkFileReader& file, long long& clefNumber, XmlWriter& out) {
    // The counter belongs to the caller and runs on from file to file: with two upper staves their
    // clefs get 1 and 2, and the bottom clef gets 3.
    for (;;) {
        std::string line = file.nextBefore("</clef>");
        if (contains(line, "<clef>")) {
            out.write(numberedClef(++clefNumber));
        } else {
            out.write(line);
        }
        if (contains(line, "</clef>")) return;
    }
}

// The numbers of a list "3,4,5,", each read digit by digit.
std::vector<long long> listNumbers(std::string_view list) {
    // A trailing comma adds no entry, so "3,4,5," gives 3, 4 and 5, but a leading comma would put
    // a 0 in front.
    std::vector<long long> numbers;
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t comma = list.find(',', start);
        if (comma == std::string_view::npos) comma = list.size();
        numbers.push_back(partNumberValue(list.substr(start, comma - start)));
        start = comma + 1;
    }
    return numbers;
}

// The place of a staff in its group; it decides which structural lines are written and whether
// voices are renumbered.
enum class Role { First, Middle, Bottom };
enum class StaffEnd { Measure, Part };
// The element that the next <duration> line belongs to, which that line alone does not tell.
enum class Kind { None, Note, Backup, Forward };

struct Staff {
    long long part = 0;
    WorkFileReader file;
    long long duration = 0;  // of the current measure, in the input's divisions
};

// The merge of the measures: one object per call.
class MeasureMerge {
public:
    // Expects at least one staff, with the bottom staff last.
    MeasureMerge(std::vector<Staff> staves, XmlWriter& out) : staves_(std::move(staves)), out_(out) {}

    // Each pass handles one measure of every staff, top to bottom. For parts 3, 4 and 5 the roles
    // are First, Middle and Bottom; a lone staff is Bottom and has nothing to be checked against.
    // The bottom staff's part end finishes the loop.
    void run() {
        int n = static_cast<int>(staves_.size());
        for (;;) {
            voiceOffset_ = 0;
            highestVoice_ = 0;
            bool partEnded = false;
            if (n > 1) partEnded = copyStaff(0, Role::First) == StaffEnd::Part;
            // Here k counts staves from 1, as the messages do, so the index is k - 1.
            for (int k = 2; k <= n - 1; ++k) {
                startStaff();
                checkEnd(k - 1, copyStaff(k - 1, Role::Middle), partEnded);
            }
            startStaff();
            StaffEnd end = copyStaff(n - 1, Role::Bottom);
            if (n > 1) checkEnd(n - 1, end, partEnded);
            if (end == StaffEnd::Part) return;
        }
    }

private:
    // Adds the highest voice of the staff just copied to the shift. If the first staff used voices
    // 1 and 2, voice 1 of the next becomes 3. The highest voice is kept as read, before shifting,
    // so no staff is counted twice.
    void startStaff() {
        chord_ = false;
        voiceOffset_ += highestVoice_;
        highestVoice_ = 0;
    }

    // The staves of a group end together: one whose part ends while the first
    // staff goes on, or that goes on after it, would lose or shift measures.
    void checkEnd(int index, StaffEnd end, bool firstEnded) {
        if ((end == StaffEnd::Part) == firstEnded) return;
        throw RunStop{"Part P" + std::to_string(staves_[index].part) + " has " + (firstEnded ? "more" : "fewer") +
                      " measures than part P" + std::to_string(staves_[0].part) + " of its staff group. Run aborted"};
    }

    StaffEnd copyStaff(int index, Role role) {
        Staff& staff = staves_[index];
        for (;;) {
            std::string line = staff.file.nextBefore("\t</part>");
            if (auto end = handle(line, staff, index + 1, role)) return *end;
        }
    }

    // One line by the line rules; a value when the staff's stretch ends.
    std::optional<StaffEnd> handle(const std::string& line, Staff& staff, int k, Role role) {
        // The group becomes one part, so only the bottom staff writes the closing line.
        if (line == "\t</part>") {
            if (role == Role::Bottom) out_.write(line);
            return StaffEnd::Part;
        }
        if (role == Role::Bottom && contains(line, "\t<!")) return std::nullopt;
        // In a group, the first staff's line opens the measure for all staves and restarts the
        // staff numbers; the later staves leave a comment in its place.
        if (contains(line, "\t\t<measure number=")) {
            staff.duration = 0;
            if (role == Role::First) {
                out_.write("<!--=== next copied upper staff 1: ===-->");
                staffNumber_ = 1;
                out_.write(line);
            } else {
                out_.write(role == Role::Middle ? "<!--=== next copied upper staff 2: ===-->"
                                                : "<!--=== next copied bottom staff measure ===-->");
            }
            return std::nullopt;
        }
        // Branches that do not return fall through to the write at the end, so the line is copied
        // after its state is noted. Those that return have already written what replaces it.
        if (line == "\t\t\t<note>") {
            kind_ = Kind::Note;
        } else if (line == "\t\t\t<backup>") {
            kind_ = Kind::Backup;
        } else if (line == "\t\t\t<forward>") {
            kind_ = Kind::Forward;
        } else if (line == "\t\t\t\t<clef>") {
            out_.write(numberedClef(staffNumber_));
            return std::nullopt;
        } else if (contains(line, "<duration>")) {
            countDuration(line, staff, k, role);
        } else if (contains(line, "</note>") || contains(line, "</direction>")) {
            // Goes in ahead of the closing tag, which the final write then copies, so that the
            // element names its staff.
            out_.write("\t\t\t\t<staff>" + std::to_string(staffNumber_) + "</staff>");
            // A note without a duration (a grace note) ends its chord mark too.
            if (contains(line, "</note>")) chord_ = false;
        } else if (line == "\t\t</measure>") {
            // Only the bottom staff closes the shared measure; an upper staff ends with a backup
            // instead.
            if (role == Role::Bottom) {
                out_.write(line);
                out_.write("<!--=== above measure duration bottom staff is " + std::to_string(staff.duration) +
                           " ===-->");
            } else {
                endUpperMeasure(staff, k, role);
            }
            return StaffEnd::Measure;
        } else if (line == "\t\t\t\t<chord/>") {
            chord_ = true;
        } else if (contains(line, "\t\t\t\t<voice>")) {
            long long v = static_cast<long long>(kiv::vbVal(line.substr(line.find("<voice>") + 7)));
            if (role != Role::Bottom) highestVoice_ = std::max(highestVoice_, v);
            // The first staff's shift is zero, so its voice lines pass unchanged.
            if (role != Role::First) {
                out_.write("\t\t\t\t<voice>" + std::to_string(v + voiceOffset_) + "</voice>");
                return std::nullopt;
            }
        }
        out_.write(line);
        return std::nullopt;
    }

    // Tracks the position within the measure: notes and forwards add, backups subtract. Two notes
    // of 8, a backup of 16 and a note of 16 give 8, 16, 0 and 16.
    void countDuration(const std::string& line, Staff& staff, int k, Role role) {
        double value = kiv::vbVal(line.substr(line.find("<duration>") + 10));
        // A chord note sounds together with the note before it, so its duration must not move the
        // position.
        if (chord_) {
            chord_ = false;
            return;
        }
        bool advance = kind_ == Kind::Note || kind_ == Kind::Forward;
        double sum = kiv::roundHalfEven(static_cast<double>(staff.duration) + (advance ? value : -value));
        // The clamp keeps the cast within the range of long long; a sum that is not finite becomes
        // -1.
        staff.duration = std::isfinite(sum) ? static_cast<long long>(std::clamp(sum, -1e15, 1e15)) : -1;
        // A backup that passes the measure's start stops the run, and the message tells which
        // staff it was in.
        if (advance || staff.duration >= 0) return;
        std::string d = std::to_string(staff.duration);
        switch (role) {
            case Role::First: throw RunStop{"Programming error, dur1 = " + d};
            case Role::Middle: throw RunStop{"Programming error, dur(" + std::to_string(k) + ") = " + d};
            case Role::Bottom: throw RunStop{"Programming error, dur = " + d};
        }
    }

    // The backup is as long as the position reached, not the nominal measure, so a staff that
    // stops early still returns exactly to the start. The staff number moves on for the next
    // staff.
    void endUpperMeasure(const Staff& staff, int k, Role role) {
        ++staffNumber_;
        std::string d = std::to_string(staff.duration);
        out_.write("\t\t\t<backup>");
        out_.write("\t\t\t\t<duration>" + d + "</duration>");
        out_.write("\t\t\t</backup>");
        out_.write(role == Role::First ? "<!--=== above measure duration1 is " + d + " ===-->"
                                       : "<!--=== above measure duration" + std::to_string(k) + " is " + d + " ===-->");
    }

    std::vector<Staff> staves_;
    XmlWriter& out_;
    long long staffNumber_ = 1;
    // Set by <chord/> and cleared by the next duration, the note's end or a new staff.
    bool chord_ = false;
    Kind kind_ = Kind::None;
    // Both voice fields start again at zero in each measure, so a lower staff's voice numbers can
    // differ from one measure to the next.
    long long voiceOffset_ = 0;
    long long highestVoice_ = 0;
};

}  // namespace

// `pending` lists the upper parts only, each followed by a comma: "3,4," gives 1 + 2 = 3 staves.
// The bottom reader waits after </time> while the upper clefs are copied, so its own clef comes
// last and takes the highest number.
void mergeAttributes(const WorkFiles& files, std::string_view pending, XmlWriter& out) {
    WorkFileReader bottom(files, std::string(kBottomFile));
    if (!bottom.opened()) throw RunStop{"Failed to open NEW file for input."};
    copyThrough(bottom, "</time>", out);
    long long staves = 1 + std::count(pending.begin(), pending.end(), ',');
    out.write("\t\t\t\t<staves>" + std::to_string(staves) + "</staves>");
    long long clefNumber = 0;
    std::string_view list = pending;
    while (!list.empty() && list[0] >= '0' && list[0] <= '9') {
        std::size_t comma = std::min(list.find(','), list.size());
        // Going through the number drops leading zeros, so "03" and "3" name the same file.
        std::string name = upperPartFile(std::to_string(partNumberValue(list.substr(0, comma))));
        WorkFileReader upper(files, name);
        if (!upper.opened()) throw RunStop{"Failed to open file " + name};
        // Skips what the bottom file has already supplied; only the lines from here through the
        // clef are taken.
        for (;;) {
            if (contains(upper.nextBefore("</time>"), "</time>")) break;
        }
        copyClef(upper, clefNumber, out);
        list.remove_prefix(std::min(comma + 1, list.size()));
    }
    copyClef(bottom, clefNumber, out);
    copyThrough(bottom, "</attributes>", out);
}

// `parts` ends with the bottom part, whose number serves the messages only, since its file has a
// fixed name.
void mergePart(WorkFiles& files, std::string_view parts, XmlWriter& out) {
    std::vector<long long> numbers = listNumbers(parts);
    if (numbers.empty()) return;
    std::vector<Staff> staves;
    for (std::size_t k = 0; k + 1 < numbers.size(); ++k) {
        std::string name = upperPartFile(std::to_string(numbers[k]));
        Staff staff{numbers[k], WorkFileReader(files, name)};
        if (!staff.file.opened()) throw RunStop{"Failed to open file " + name};
        // These attributes are skipped because mergeAttributes deals with them; the merge starts
        // at the line after.
        while (staff.file.nextBefore("\t\t\t</attributes>") != "\t\t\t</attributes>") {
        }
        staves.push_back(std::move(staff));
    }
    Staff bottom{numbers.back(), WorkFileReader(files, std::string(kBottomFile))};
    if (!bottom.file.opened()) throw RunStop{"Failed to open NEW workfile for input.\r\nFile not found"};
    while (!contains(bottom.file.nextBefore("\t\t\t</attributes>"), "\t\t\t</attributes>")) {
    }
    staves.push_back(std::move(bottom));
    MeasureMerge(std::move(staves), out).run();
    // Reached only when the merge succeeds: a RunStop leaves the work files in place. The readers
    // were moved into the temporary merge object and are gone by now.
    for (std::size_t k = 0; k + 1 < numbers.size(); ++k) files.erase(upperPartFile(std::to_string(numbers[k])));
    files.erase(std::string(kBottomFile));
}

}  // namespace kivmsp
