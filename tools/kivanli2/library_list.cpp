/*
 * Picks library rows out of a text summary by fixed columns, and finds the numbered page files
 * among folder entries. In readSummary a line passes through libraryOfLine and then the caller's
 * keep, and a kept library adds its filled slots to the total. The member field stays one raw
 * string from which memberSlot cuts a slot on demand. The census shares no state with this and
 * works on names alone.
 */
#include "library_list.h"

#include "common/strings.h"
#include "common/vb_numbers.h"

#include <algorithm>

namespace kivanli2 {
namespace {

constexpr int kSlotWidth = 6;
constexpr std::size_t kMemberColumn = 28;  // column 29, from 0
constexpr std::size_t kMemberField = kMemberSlots * kSlotWidth;

// substr throws when the start lies past the end, so a line too short for the column gives an
// empty string instead.
std::string columns(const std::string& line, std::size_t from, std::size_t count) {
    return from < line.size() ? line.substr(from, count) : std::string{};
}

}  // namespace

bool startsWinScorePart(const std::string& line) { return line.compare(0, 8, "WinScore") == 0; }

std::optional<Library> libraryOfLine(const std::string& line) {
    // Both blanks after the extension are required: a sentence such as "NOTES.DRW is" has one and
    // is rejected.
    if (kiv::upperCase(line).find(".DRW  ") == std::string::npos) return std::nullopt;
    if (line.find("Invalid .DRW format") != std::string::npos) return std::nullopt;
    Library library;
    library.fileName = kiv::trimRight(columns(line, 0, 14));
    std::string first = columns(line, 14, 4);
    if (first.find_first_not_of(' ') != std::string::npos) {
        // "2330:2339" is cut to "2330" and gives 2330. The clamp comes before the cast, so the
        // result stays within 16 bits.
        double value = std::clamp(kiv::roundHalfEven(kiv::vbVal(first)), -32768.0, 32767.0);
        library.firstSymbol = static_cast<int>(value);
    }
    library.members = columns(line, kMemberColumn, kMemberField);
    return library;
}

std::string memberSlot(const Library& library, int k) {
    // Slot 3 starts at offset 12. A slot cut short by the line's end, or missing, is filled up
    // with blanks below.
    std::string slot = columns(library.members, static_cast<std::size_t>(kSlotWidth * (k - 1)), kSlotWidth);
    slot.resize(kSlotWidth, ' ');
    return slot;
}

std::string memberName(const Library& library, int k) { return memberSlot(library, k).substr(0, 5); }

int countedMembers(const Library& library) {
    int n = 0;
    for (int k = 1; k <= kMemberSlots; ++k)
        if (memberSlot(library, k).find_first_not_of(' ') != std::string::npos) ++n;
    return n;
}

LibraryList readSummary(const std::vector<std::string>& lines, const std::function<bool(const Library&)>& keep) {
    LibraryList list;
    for (const std::string& line : lines) {
        if (startsWinScorePart(line)) break;
        std::optional<Library> library = libraryOfLine(line);
        if (!library || !keep(*library)) continue;
        list.memberTotal += countedMembers(*library);
        list.libraries.push_back(std::move(*library));
    }
    return list;
}

bool isSamplePage(const std::string& upperName, const std::string& prefix) {
    // The length is tested first, which keeps the offsets that follow in range. Letters in the
    // prefix must be upper case, as upperName is.
    return upperName.size() == prefix.size() + 8 && upperName.compare(0, prefix.size(), prefix) == 0 &&
           kiv::IsDigits(upperName.substr(prefix.size(), 4)) && upperName.compare(upperName.size() - 4, 4, ".MUS") == 0;
}

Census countSamplePages(const std::vector<std::string>& entryNames, const std::string& prefix) {
    Census census;
    // The bounds start reversed so that the first match replaces both. Matches are equally long,
    // so text order is number order.
    std::string lowest = prefix + "9999.MUS", highest = prefix + "0000.MUS";
    for (const std::string& name : entryNames) {
        std::string upper = kiv::upperCase(name);
        if (!isSamplePage(upper, prefix)) continue;
        ++census.count;
        lowest = std::min(lowest, upper);
        highest = std::max(highest, upper);
    }
    census.first = census.count == 0 ? "-" : lowest;
    census.last = census.count == 0 ? "-" : highest;
    return census;
}

}  // namespace kivanli2
