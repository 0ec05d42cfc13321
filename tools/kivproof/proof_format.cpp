/*
 * Turns labels and numbers into text that lines up in report columns. fmtI4 and fmt have the kiv
 * formatters write the number first and put blanks in front afterwards, so a number already wide
 * enough is returned uncut.
 */
#include "proof_format.h"

#include "common/vb_format.h"
#include "common/vb_numbers.h"

namespace kivproof {

std::string labelField(std::string_view label) {
    std::string field = " . . . . . . . . . . . . . . . ";
    // Puts in exactly as many characters as it takes out, so the field stays 31 long; a longer
    // label is cut there.
    field.replace(0, std::min(label.size(), field.size()), label.substr(0, field.size()));
    return field;
}

std::string padded(std::string_view value, std::size_t width) {
    std::string text(value);
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string fmtI4(double value) {
    std::string text = kiv::vbPlainSingle(value);
    if (text.size() < 4) text.insert(0, 4 - text.size(), ' ');
    return text;
}

std::string fmt(float value) {
    if (value == 0) return "    .   ";
    std::string text = kiv::vbFormat(value < 0 ? -static_cast<double>(value) : value, "0000.000");
    // The longest run of zeros is tested first, because "000" also ends in "00" and "0". 12.5 goes
    // from "0012.500" to "0012.5  ", then without its leading zeros and filled up to "  12.5  ".
    if (text.ends_with("000"))
        text = text.substr(0, 4) + "    ";
    else if (text.ends_with("00"))
        text = text.substr(0, 6) + "  ";
    else if (text.ends_with("0"))
        text = text.substr(0, 7) + " ";
    text.erase(0, text.find_first_not_of('0') == std::string::npos ? text.size() : text.find_first_not_of('0'));
    // The sign comes after the leading zeros are gone; in front of them it would stop the erase.
    if (value < 0) {
        std::string negative(1, '-');
        negative += text;
        text = std::move(negative);
    }
    if (text.size() < 8) text.insert(0, 8 - text.size(), ' ');
    return text;
}

std::string twoDigits(double value) { return kiv::vbFormat(value, "00"); }
std::string withLeadingZero(double value) { return kiv::vbFormat(value, "##0.###"); }
std::string withoutLeadingZero(double value) { return kiv::vbFormat(value, "###.###"); }

}  // namespace kivproof
