/*
 * Checks a keyboard-input file and cuts its header record into named fields, then hands out bar
 * records on request. Every read goes through record, which pads to 512 bytes, so fixed column
 * positions stay in range even in a short or empty file. readKivHeader tests the marker first and
 * the length second, and fills the header only when both hold. Nothing is kept between calls; the
 * caller passes the file's bytes each time.
 */
#include "kiv_file.h"

#include "common/vb_numbers.h"

#include <algorithm>

namespace kivcw {
namespace {

// Columns counted from 1, as the header's layout gives them.
std::string columns(std::string_view record, std::size_t first, std::size_t width) {
    return std::string(record.substr(first - 1, width));
}

std::string record(std::string_view file, std::size_t number) {
    std::size_t start = (number - 1) * kRecordSize;
    std::string r = start < file.size() ? std::string(file.substr(start, kRecordSize)) : std::string();
    r.resize(kRecordSize, '\0');
    return r;
}

void translateTimeSignature(KivHeader& h) {
    if (h.timeSignature == "COM  ") h.timeSignature = "4/4  ";
    if (h.timeSignature == "CUT  ") h.timeSignature = "2/4  ";
    h.upperTime = numericValue(h.timeSignature);
    // Without a slash the first two characters serve as the lower value too: "5    " gives 5 and
    // 5.
    std::size_t slash = h.timeSignature.find('/');
    h.lowerTime =
        numericValue(slash == std::string::npos ? h.timeSignature.substr(0, 2) : h.timeSignature.substr(slash + 1, 2));
}

}  // namespace

int numericValue(std::string_view text) {
    double v = kiv::vbVal(text);
    auto rounded = kiv::vbCInt(v);
    if (rounded) return *rounded;
    // Values beyond 16 bits are held at the nearer limit.
    return v > 0 ? 32767 : -32768;
}

KivCheck readKivHeader(std::string_view file) {
    std::string head = record(file, 1);
    if (head.compare(0, 16, "-- KIV HEADER --") != 0)
        return {std::nullopt, "KIV file structure error - header incorrect. Program aborted"};
    // Divided as doubles so that a stray byte shows: 6656 bytes give exactly 3 bars, 6657 slightly
    // more, which equals no digit.
    double bars = (static_cast<double>(file.size()) - 512.0) / 512.0 / 4.0;
    if (bars != numericValue(columns(head, 50, 1)))
        return {std::nullopt, "KIV file structure error - bar # corruption. Program aborted"};
    KivHeader h;
    h.origin = columns(head, 17, 16);
    h.keyField = columns(head, 33, 2);
    h.signatureFlag = columns(head, 36, 3);
    h.timeSignature = columns(head, 40, 5);
    h.timeText = h.timeSignature;
    translateTimeSignature(h);
    h.stacking = columns(head, 46, 3);
    h.voiceCount = numericValue(columns(head, 49, 1));
    h.barCount = numericValue(columns(head, 50, 1));
    h.leftBar = columns(head, 52, 1);
    if (h.leftBar == "A") h.leftBar = "8";
    if (h.leftBar == "B") h.leftBar = "9";
    h.stemObject = columns(head, 53, 8);
    for (std::size_t k = 1; k <= 4; ++k) {
        ObjectStaff& s = h.staves[k - 1];
        s.clefCode = columns(head, 64 * k + 15, 2);
        s.staffValue = columns(head, 64 * k + 9, 4);
        s.flags = columns(head, 64 * k + 17, 4);
    }
    h.objectStaffCount = static_cast<int>(
        std::count_if(h.staves.begin(), h.staves.end(), [](const ObjectStaff& s) { return s.flags != "    "; }));
    return {std::move(h), {}};
}

std::string barRecord(std::string_view file, int bar, int slot) {
    // Record 1 is the header, so bar 2, slot 3 is record 8.
    return record(file, static_cast<std::size_t>(4 * (bar - 1) + slot + 1));
}

}  // namespace kivcw
