/*
 * Holds one music file in memory and writes it back shortened or split into a lower and an upper
 * part. read must come first, since it fills the table, the trailer and the input path that the
 * other steps use. Each operation first checks its targets against the input, then changes the
 * table in place and writes it. A split needs two versions of the table and therefore reads the
 * file a second time. Outcomes are returned as messages for the caller to show.
 */
#include "file_cut.h"

#include "kivcut_rows.h"

#include "common/file_paths.h"
#include "common/music/music_writer.h"
#include "common/strings.h"
#include "common/tools/staff_shift.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/program_end.h"
#include "platform/run_inputs.h"

#include <vector>

namespace kivcut {
namespace platform = kiv::platform;
using kiv::music::Item;

namespace {

using kiv::kCrLf;

// Both ends belong to the lower part: with n = 16, staff 16 is lower and staff 17 is not.
bool onLowerStaves(const Item& item, std::int16_t n) { return item.par[2] >= 1 && item.par[2] <= n; }

}  // namespace

std::string factLines(const FileFacts& facts, bool withTopStaff) {
    std::string text = "Items: " + std::to_string(facts.items) + kCrLf;
    text += "Words: " + std::to_string(facts.words) + kCrLf;
    text += "Size: " + std::to_string(facts.size) + kCrLf;
    text += "Creator: " + std::to_string(facts.creator);
    if (withTopStaff) text += kCrLf + std::string("TopStaff: ") + std::to_string(facts.topStaff);
    return text;
}

FileCut::FileCut(std::string folder, std::function<void(bool)> busy)
    : folder_(std::move(folder)),
      busy_(std::move(busy)),
      reader_(kivCutMusic().reader),
      table_(kivCutMusic().reader.itemLimit) {}

void FileCut::read(const std::string& path) {
    input_ = path;
    busy(true);
    kiv::music::loadMusFile(reader_, path, table_);
    busy(false);
    // Taken before the facts below, which include the creator from this trailer.
    trailer_ = reader_.trailer();
    read_ = {table_.count(), reader_.wordsRead(), platform::fileSize(path).value_or(0), trailer_.creator,
             kiv::tools::staffRange(table_).highest};
}

std::string FileCut::readReport(const std::string& path) const {
    return "File read: " + kiv::withoutPath(path) + kCrLf + factLines(read_, true);
}

FileFacts FileCut::write(std::string_view name) {
    std::string target = kiv::inFolder(folder_, name);
    FileFacts facts;
    busy(true);
    kiv::music::WriteOutcome outcome = kiv::music::writeFile(target, table_, trailer_, kivCutMusic());
    busy(false);
    facts.items = outcome.itemsWritten;
    // The word count of the outcome includes the trailer, which is taken off here. When nothing
    // was written the count is 0, so the subtraction cannot give a negative number.
    facts.words = outcome.written ? outcome.wordCount - kiv::music::kTrailerWords : 0;
    facts.size = platform::fileSize(target).value_or(0);
    facts.creator = trailer_.creator;
    facts.topStaff = kiv::tools::staffRange(table_).highest;
    return facts;
}

std::optional<HeldMessage> FileCut::overInput(std::initializer_list<std::string_view> names) const {
    std::vector<std::string> targets;
    // The full target paths are compared, as write builds them from the same folder and name. This
    // runs before anything is written, so the input is still whole when a clash is found.
    for (std::string_view name : names) targets.push_back(kiv::inFolder(folder_, name));
    auto clash = platform::RunInputs({input_}).firstClash(targets);
    if (!clash) return std::nullopt;
    return HeldMessage{platform::replacesInputText(clash->output, clash->input) + kCrLf + "File " +
                           kiv::withoutPath(clash->output) + " not written.",
                       platform::kExclamation, platform::Ending::ByTheBox};
}

HeldMessage FileCut::deleteAbove1420() {
    if (auto refusal = overInput({kFirstResult})) return *refusal;
    // Cuts from the end of the table; a file with kItemsKept items or fewer is written with all of
    // them.
    if (table_.count() > kItemsKept) table_.rows().resize(kItemsKept);
    FileFacts written = write(kFirstResult);
    return {"File written: " + std::string(kFirstResult) + kCrLf + factLines(written, true), platform::kInformation,
            platform::Ending::ByTheBox};
}

HeldMessage FileCut::split(const std::string& path, std::int16_t n, Operation operation) {
    // Both names are tested before the first is written, so a clash on the upper file does not
    // leave a lower file behind.
    if (auto refusal = overInput({kLowerResult, kUpperResult})) return *refusal;
    for (Item& item : table_.rows())
        if (!onLowerStaves(item, n)) item.par[1] = kiv::music::kDeletedCode;
    FileFacts lower = write(kLowerResult);
    // Marking the items has overwritten their codes, so the file is read again to get the upper
    // ones back. The path must be that of the file read before.
    read(path);
    int upperCount = 0;
    for (Item& item : table_.rows()) {
        if (onLowerStaves(item, n)) {
            item.par[1] = kiv::music::kDeletedCode;
            continue;
        }
        ++upperCount;
        // Renumbers the upper part from 1: with n = 16, staff 17 becomes 1 and staff 20 becomes 4.
        item.par[2] -= n;
        if (item.code() == kiv::music::kStaffCode) item.par[4] = 0;
    }
    // The lower file is already written at this point; only the upper one is left out.
    if (upperCount == 0) {
        std::string staff = operation == Operation::SplitAt16 ? "16" : std::to_string(n);
        return {"There are no items on staves above " + staff + ". File KIVCUT1B.MUS not created.",
                platform::kInformation};
    }
    FileFacts upper = write(kUpperResult);
    return {"File written: " + std::string(kLowerResult) + kCrLf + factLines(lower, false) + kCrLf + kCrLf +
                "File written: " + std::string(kUpperResult) + kCrLf + factLines(upper, false) + kCrLf,
            platform::kInformation, platform::Ending::ByTheBox};
}

SplitStaff splitStaff(const std::optional<std::string>& answer, std::int16_t topStaff) {
    std::string text = answer.value_or("");
    if (!kiv::IsDigits(text))
        return {.refusal =
                    HeldMessage{"Invalid input - program ends.", platform::kCritical, platform::Ending::ByTheBox}};
    double value = kiv::vbVal(text);
    // The number must be below the top staff so that something can remain above the cut: with top
    // staff 20, 1 to 19 are accepted. Comparing as a double before the cast keeps a long run of
    // digits from overflowing the 16-bit staff number.
    if (value < 1 || value >= topStaff)
        return {.refusal =
                    HeldMessage{"Invalid top staff - progam ends.", platform::kCritical, platform::Ending::ByTheBox}};
    return {.staff = static_cast<std::int16_t>(value)};
}

}  // namespace kivcut
