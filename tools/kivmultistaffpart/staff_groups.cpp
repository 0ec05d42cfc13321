/*
 * Turns the command text into staff groups and finds the group that a part number belongs to. The
 * parser walks a shrinking view of the text from left to right, so each check relies on the pieces
 * before it having been consumed, and the first piece that fails ends the parse without a request.
 * A member list is kept as text with its commas, because the lookup searches that text instead of
 * comparing numbers.
 */
#include "staff_groups.h"

#include "common/caller_tokens.h"
#include "common/strings.h"

#include <algorithm>

namespace kivmsp {
namespace {

// Every value from here up collapses to this one; it lies above kLargestNumber, so tableNumber
// refuses it as well.
constexpr long long kNoPart = 1'000'000'000;
constexpr int kLargestNumber = 32767;  // the group table holds 16-bit numbers

std::string detail(int n) { return "Invalid calling sequence. Detail incorrect (" + std::to_string(n) + "). "; }

// A number of the group table: all digits and within 16 bits.
std::optional<int> tableNumber(std::string_view text) {
    // The digit check has to come first: partNumberValue subtracts '0' from whatever character it
    // is given.
    if (!kiv::IsAllDigits(text)) return std::nullopt;
    long long value = partNumberValue(text);
    if (value > kLargestNumber) return std::nullopt;
    return static_cast<int>(value);
}

bool isMemberList(std::string_view list) {
    return std::all_of(list.begin(), list.end(), [](char c) { return c == ',' || (c >= '0' && c <= '9'); });
}

}  // namespace

// Stopping at kNoPart keeps the sum far from overflow however long the text is. Leading zeros add
// nothing, so "007" gives 7, and an empty text gives 0.
long long partNumberValue(std::string_view digits) {
    long long n = 0;
    for (char c : digits) {
        n = n * 10 + (c - '0');
        if (n >= kNoPart) return kNoPart;
    }
    return n;
}

const StaffGroup* groupOf(const std::vector<StaffGroup>& groups, std::string_view n) {
    // Only a part number of digits can be a member: the number names a work file.
    if (!kiv::IsAllDigits(n)) return nullptr;
    // The commas on both sides keep "3" from matching inside 13 or 35.
    std::string key(1, ',');
    key += n;
    key += ',';
    for (const StaffGroup& g : groups)
        if (g.members.find(key) != std::string::npos) return &g;
    return nullptr;
}

CommandCheck parseCommandText(std::string_view command, const std::function<bool(std::string_view)>& fileExists) {
    // Quotes the whole command, not the part still unread.
    auto refuse = [&](const std::string& message) {
        return CommandCheck{std::nullopt, message + "\r\n" + std::string(command)};
    };
    if (!kiv::startsWith(command, kiv::tokens::kScoreToXmlCaller))
        return {std::nullopt, "This program can only be called by KivScore2XML."};
    std::string_view rest = command.substr(kiv::tokens::kScoreToXmlCaller.size());
    if (!kiv::startsWith(rest, "FILE=")) return refuse("Invalid calling sequence. FILE= missing. ");
    rest.remove_prefix(5);
    // The first slash ends the path, so the path itself cannot contain one.
    std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return refuse("Invalid calling sequence. / missing. ");
    MergeRequest request;
    request.inputPath = std::string(rest.substr(0, slash));
    if (!fileExists(request.inputPath)) return refuse("Invalid calling sequence. Unknown file. ");
    rest.remove_prefix(slash + 1);

    // Each pass consumes one group through its "/", and the detail numbers 1 to 9 follow the order
    // of the checks. Nothing after the path is valid and gives no groups.
    while (!rest.empty()) {
        StaffGroup group;
        if (!kiv::startsWith(rest, "STAVESUP=")) return refuse(detail(1));
        rest.remove_prefix(9);
        std::size_t comma = rest.find(',');
        if (comma == std::string_view::npos) return refuse(detail(2));
        auto stavesUp = tableNumber(rest.substr(0, comma));
        if (!stavesUp) return refuse(detail(3));
        group.stavesUp = *stavesUp;
        rest.remove_prefix(comma + 1);
        if (!kiv::startsWith(rest, "PART=")) return refuse(detail(4));
        rest.remove_prefix(5);
        comma = rest.find(',');
        if (comma == std::string_view::npos) return refuse(detail(5));
        auto bottom = tableNumber(rest.substr(0, comma));
        if (!bottom) return refuse(detail(6));
        group.bottomPart = *bottom;
        rest.remove_prefix(comma + 1);
        if (!kiv::startsWith(rest, "INSTR=")) return refuse(detail(7));
        rest.remove_prefix(6);
        slash = rest.find('/');
        if (slash == std::string_view::npos) return refuse(detail(8));
        group.members = std::string(rest.substr(0, slash));
        // Members name work files in the start folder: digits and commas only.
        if (!isMemberList(group.members)) return refuse(detail(9));
        rest.remove_prefix(slash + 1);
        request.groups.push_back(std::move(group));
    }
    return {std::move(request), {}};
}

}  // namespace kivmsp
