/*
 * Finds the digits that number a file name and writes neighbouring numbers in their place. Two
 * different searches yield a NumericPart, whose position counts from the start of the whole path,
 * and withNumber rebuilds the name around it with the rest unchanged. stepToExisting repeats that
 * until its caller's existence test succeeds, while pushCandidate makes a single name and leaves
 * the test to its caller.
 */
#include "numbered_files.h"

namespace kivskore {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t fileNameStart(const std::string& name) {
    auto slash = name.rfind('\\');
    return slash == std::string::npos ? 0 : slash + 1;
}

std::string padded(long number, std::size_t width) {
    std::string text = std::to_string(number);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

}  // namespace

std::optional<NumericPart> numericPart(const std::string& name) {
    std::size_t from = fileNameStart(name);
    auto dot = name.rfind('.');
    // A dot inside a folder name does not count: C:\MU.S1\SONG has no numeric part.
    if (dot == std::string::npos || dot < from) return std::nullopt;
    std::size_t end = dot;
    while (end > from && !isDigit(name[end - 1])) --end;
    if (end == from) return std::nullopt;
    std::size_t start = end;
    while (start > from && isDigit(name[start - 1])) --start;
    NumericPart part{start, end - start, 0};
    // Wider parts than a long holds are taken by their last digits.
    std::string digits = name.substr(start, end - start);
    if (digits.size() > 15) digits = digits.substr(digits.size() - 15);
    part.value = std::stol(digits);
    return part;
}

std::optional<std::string> withNumber(const std::string& name, const NumericPart& part, long number) {
    if (number < 0) return std::nullopt;
    std::string text = padded(number, part.width);
    // The width caps an upward search: after FILE99 comes 100, which needs three digits and gives
    // nullopt.
    if (text.size() > part.width) return std::nullopt;
    return name.substr(0, part.start) + text + name.substr(part.start + part.width);
}

StepResult stepToExisting(const std::string& name, int step, const std::function<bool(const std::string&)>& exists,
                          const std::function<bool()>& waiting) {
    auto part = numericPart(name);
    if (!part) return {StepOutcome::NoNumericPart, {}};
    // Both directions end through withNumber: downward at -1, upward when the width overflows. A
    // step of 0 would retry the same name.
    for (long number = part->value + step;; number += step) {
        auto candidate = withNumber(name, *part, number);
        if (!candidate) return {step < 0 ? StepOutcome::NoneBelow : StepOutcome::NoneAbove, {}};
        if (exists(*candidate)) return {StepOutcome::Found, *candidate};
        // Asked only after a miss, so a file that exists is returned before a cancel is noticed;
        // an empty function means no cancelling.
        if (waiting && waiting()) return {StepOutcome::Cancelled, {}};
    }
}

PushCandidate pushCandidate(const std::string& name) {
    std::size_t from = fileNameStart(name);
    auto dot = name.find('.', from);
    std::size_t stemEnd = dot == std::string::npos ? name.size() : dot;
    std::size_t start = stemEnd;
    // The first character of the name never belongs to the number.
    while (start > 1 && isDigit(name[start - 1])) --start;
    if (start == stemEnd) return {false, std::nullopt};
    NumericPart part{start, stemEnd - start, 0};
    std::string digits = name.substr(start, stemEnd - start);
    if (digits.size() > 15) digits = digits.substr(digits.size() - 15);
    part.value = std::stol(digits);
    // Nothing lies below number 0.
    if (part.value == 0) return {true, std::nullopt};
    // Padding keeps the series aligned: P10 gives P09, not P9.
    return {true, withNumber(name, part, part.value - 1)};
}

}  // namespace kivskore
