#include "control/maintenance/pmx_numbers.h"

#include "common/vb_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace kiv::maintenance {
namespace {

// The general form, with an exponent form first cut down to six decimals.
void appendCondensed(std::string& out, float value, bool parameter) {
    const std::size_t at = out.size();
    appendPlain(out, value, Precision::Single);
    // Only a magnitude near or beyond the plain range (1E-04 to 1E+07) can have taken the exponent form.
    const float magnitude = std::fabs(value);
    if (parameter && !(magnitude >= 1e-4f && magnitude < 9e6f) &&
        std::find(out.begin() + static_cast<std::ptrdiff_t>(at), out.end(), 'E') != out.end()) {
        out.resize(at);
        appendPlain(out, std::floor(static_cast<double>(value) * 1e6) / 1e6, Precision::Single);
    }
}

// The float as its shortest exact decimal, so that 1234.5678 rounds as written.
double shortestDecimal(float value) {
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    double d = 0;
    std::from_chars(buffer, r.ptr, d);
    return d;
}

// " #" below 10 and "0#" from 10 on (with `wide`, "  #" and " 0#"): the whole
// number, nothing for 0 below 10; a negative value has its minus sign in front.
void appendWhole(std::string& out, float value, bool wide) {
    double rounded = std::round(std::fabs(shortestDecimal(value)));
    if (value < 0 && rounded != 0) out.push_back('-');
    if (value < 10)
        out.append(wide ? "  " : " ");
    else if (wide)
        out.push_back(' ');
    if (rounded != 0 || !(value < 10)) appendPlain(out, rounded);
}

// From 2^23 up every single is a whole number. Far above it, its value times
// 10,000 no longer splits exactly into a whole part and decimals (the decimals
// would not fit an int), so such a number is written out from its shortest
// digits, padded with zeros where they end in an exponent.
constexpr float kWholeFrom = 8388608.0f;

void appendWholeDigits(std::string& out, float value) {
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value));
    std::string_view text(buffer, static_cast<std::size_t>(r.ptr - buffer));
    const std::size_t e = text.find('e');
    if (e == std::string_view::npos) {
        out.append(text);
        return;
    }
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
    const std::size_t at = out.size();
    for (char c : text.substr(0, e))
        if (c != '.') out.push_back(c);
    out.resize(at + static_cast<std::size_t>(exponent) + 1, '0');
}

// " 000#.#000;-000#.#000": four decimals; the whole part in four digits, also
// below 1, so that the columns line up (more beyond 9999); a blank or a minus
// sign in front.
void appendTabularParameter(std::string& out, float value) {
    double v = shortestDecimal(value);
    if (!std::isfinite(v)) {
        appendPlain(out, value, Precision::Single);
        return;
    }
    double scaled = std::round(std::fabs(v) * 10000);
    if (std::fabs(v) >= kWholeFrom) {
        out.push_back(v < 0 ? '-' : ' ');
        appendWholeDigits(out, value);
        out.append(".0000");
        return;
    }
    double integer = std::floor(scaled / 10000);
    int decimals = static_cast<int>(scaled - integer * 10000);
    char buffer[400];
    int n = std::snprintf(buffer, sizeof buffer, "%04.0f.%04d", integer, decimals);
    out.push_back(v < 0 && scaled != 0 ? '-' : ' ');
    out.append(buffer, static_cast<std::size_t>(std::max(n, 0)));
}

std::string formatted(float value, NumberRole role, NumberForm form) {
    std::string text;
    appendNumber(text, value, role, form);
    return text;
}

}  // namespace

void appendNumber(std::string& out, float value, NumberRole role, NumberForm form) {
    if (form == NumberForm::Condensed)
        appendCondensed(out, value, role == NumberRole::Parameter);
    else if (role == NumberRole::Parameter)
        appendTabularParameter(out, value);
    else
        appendWhole(out, value, role == NumberRole::WideWhole);
}

std::string formatCode(float value, NumberForm form) { return formatted(value, NumberRole::Whole, form); }

std::string formatStaff(float value, bool textItem, NumberForm form) {
    return formatted(value, textItem ? NumberRole::WideWhole : NumberRole::Whole, form);
}

std::string formatParameter(float value, NumberForm form) { return formatted(value, NumberRole::Parameter, form); }

void NumberTexts::append(std::string& out, float value, NumberRole role) {
    const std::size_t at = out.size();
    appendNumber(out, value, role, form_);
    const std::size_t size = out.size() - at;
    if (size > kKeptRoom) return;  // a long text is made each time
    Entry& entry = entries_[slot(value, role)];
    entry.key = key(value, role);
    entry.size = static_cast<std::uint8_t>(size);
    std::copy(out.begin() + static_cast<std::ptrdiff_t>(at), out.end(), entry.text.begin());
}

}  // namespace kiv::maintenance
