#include "control/maintenance/pmx_listing.h"

#include "common/music/music_reader.h"
#include "common/vb_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

namespace kiv::maintenance {
namespace {

using music::Item;
using music::WalkError;
using music::WalkStatus;

// The general form, with an exponent form first cut down to six decimals.
void appendCondensed(std::string& out, float value, bool parameter) {
    const std::size_t at = out.size();
    appendPlain(out, value, Precision::Single);
    if (parameter && std::find(out.begin() + static_cast<std::ptrdiff_t>(at), out.end(), 'E') != out.end()) {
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

// A code or a staff: the general form, or the whole number (`wide` for the staff of a text).
void appendWholeNumber(std::string& out, float value, bool wide, NumberForm form) {
    if (form == NumberForm::Condensed)
        appendCondensed(out, value, false);
    else
        appendWhole(out, value, wide);
}

// " 000#.#000;-000#.#000": four decimals; the whole part in four digits, also
// below 1, so that the columns line up (more beyond 9999); a blank or a minus
// sign in front.
void appendParameter(std::string& out, float value, NumberForm form) {
    if (form == NumberForm::Condensed) return appendCondensed(out, value, true);
    double v = shortestDecimal(value);
    if (!std::isfinite(v)) return appendPlain(out, value, Precision::Single);
    double scaled = std::round(std::fabs(v) * 10000);
    double integer = std::floor(scaled / 10000);
    int decimals = static_cast<int>(scaled - integer * 10000);
    char buffer[400];
    int n = std::snprintf(buffer, sizeof buffer, "%04.0f.%04d", integer, decimals);
    out.push_back(v < 0 && scaled != 0 ? '-' : ' ');
    out.append(buffer, static_cast<std::size_t>(std::max(n, 0)));
}

// Parameters 3 to `last`, a blank between two.
void appendParameters(std::string& out, const Item& item, int last, NumberForm form) {
    for (int k = 3; k <= last; ++k) {
        if (k > 3) out.push_back(' ');
        appendParameter(out, item.par[static_cast<std::size_t>(k)], form);
    }
}

// The last parameter that is not 0, from `last` down (Par1 at least).
int lastSet(const Item& item, int last) {
    while (last > 1 && item.par[static_cast<std::size_t>(last)] == 0) --last;
    return last;
}

void appendNumericItem(std::string& out, const Item& item, NumberForm form) {
    appendWholeNumber(out, item.par[1], false, form);
    out.push_back(' ');
    appendWholeNumber(out, item.par[2], false, form);
    out.push_back(' ');
    appendParameters(out, item, lastSet(item, 20), form);
}

// The first line of a text item: its prefix, staff and parameters.
void appendTextItem(std::string& out, const Item& item, NumberForm form) {
    float code = item.par[1];
    out.append(code == music::kTextCode ? "t " : code == music::kMemberCode ? "11 " : "15 ");
    appendWholeNumber(out, item.par[2], code == music::kTextCode, form);
    out.push_back(' ');
    appendParameters(out, item, lastSet(item, 11), form);
}

// The text as listed: a member's (code 11) without its trailing blanks.
std::string_view textOf(const Item& item) {
    if (item.par[1] != music::kMemberCode) return item.text;
    std::string_view t = item.text;
    return t.substr(0, t.find_last_not_of(' ') + 1);
}

void endLine(std::string& out) { out.append("\r\n"); }

template <typename Number>
void appendNumberText(std::string& out, Number n) {
    char buffer[24];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, n).ptr);
}

}  // namespace

std::string formatCode(float value, NumberForm form) {
    std::string text;
    appendWholeNumber(text, value, false, form);
    return text;
}

std::string formatStaff(float value, bool textItem, NumberForm form) {
    std::string text;
    appendWholeNumber(text, value, textItem, form);
    return text;
}

std::string formatParameter(float value, NumberForm form) {
    std::string text;
    appendParameter(text, value, form);
    return text;
}

std::string numericItemLine(const Item& item, NumberForm form) {
    std::string line;
    appendNumericItem(line, item, form);
    return line;
}

std::vector<std::string> textItemLines(const Item& item, NumberForm form) {
    std::string line;
    appendTextItem(line, item, form);
    return {line, std::string(textOf(item))};
}

const music::WalkOptions& listingWalk() {
    static const music::WalkOptions options{
        .text = {.byWholePart = false, .code15IsText = true},
        .minCode = 1,
        .maxCode = 18,
        .floorFractionalCode = false,
        .paramsKept = 20,
        .extraParamsAreError = true,
        .badPar12IsError = false,
        .staff = {},
        .trailerAtMinus5 = true,
        .shortEndNeedsAllWords = true,
        .textAsStored = true,
    };
    return options;
}

ListingEnd listFile(std::string_view path, std::optional<std::string> bytes, const ListingOptions& options,
                    std::string& text, const ListingHooks& hooks) {
    auto progress = [&hooks](int p) {
        if (hooks.progress) hooks.progress(p);
    };
    progress(0);
    if (bytes) text.reserve(text.size() + bytes->size());
    music::MusicWalk walk =
        bytes ? music::MusicWalk(std::move(*bytes), options.workFile, listingWalk()) : music::MusicWalk();
    if (options.comments) {
        text.append("* Input file is ").append(path);
        endLine(text);
        text.append("* WordCount is ");
        appendNumberText(text, walk.wordCount());
        endLine(text);
    }
    ListingEnd end = ListingEnd::Whole;
    int shown = 0;
    for (;;) {
        // The work file has no trailer: it ends where its words end.
        if (options.workFile && walk.wordsRead() == walk.wordCount()) break;
        int before = walk.itemNumber();
        WalkStatus status = walk.readItem();
        bool begun = walk.itemNumber() > before;
        if (status == WalkStatus::End) break;
        if (status == WalkStatus::StructuralError && walk.error() == WalkError::CountWordOverflow) {
            end = ListingEnd::Unconvertible;
            break;
        }
        if (options.comments && begun) {
            text.append("* Item ");
            appendNumberText(text, walk.itemNumber());
            text.append(", Number of parameters is ");
            appendNumberText(text, walk.countWord());
            endLine(text);
        }
        if (status == WalkStatus::StructuralError) {
            end = ListingEnd::StructuralError;
            break;
        }
        const Item& item = walk.item();
        float code = item.par[1];
        if (code == music::kMemberCode || code == music::kEpsCode || code == music::kTextCode) {
            appendTextItem(text, item, options.form);
            endLine(text);
            text.append(textOf(item));
        } else {
            appendNumericItem(text, item, options.form);
        }
        endLine(text);
        int percent = music::shareRead(walk.wordsRead(), walk.wordCount()).value_or(0);
        // The bar moves, and the window events run, when the share read changes:
        // at most a hundred times a file, however many items it has.
        if (percent == shown) continue;
        progress(shown = percent);
        if (hooks.cancelled && hooks.cancelled()) {
            end = ListingEnd::Cancelled;
            break;
        }
    }
    if (end == ListingEnd::Whole && !options.workFile && options.comments && walk.trailer().read) {
        const music::TrailerInfo& t = walk.trailer();
        text.append("* Trailer length 6, Version/licence= ");
        appendPlain(text, t.creator);
        text.append(" ");
        endLine(text);
        text.append("* Inches/metrics=").append(t.metric() ? "(Metric)" : "(Inches)").append(" ");
        appendPlain(text, t.units, Precision::Single);
        endLine(text);
    }
    progress(0);
    return end;
}

std::string listingPath(std::string_view input) {
    auto slash = input.rfind('\\');
    std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    auto dot = input.find('.', nameStart);
    std::string path(input.substr(0, dot == std::string_view::npos ? input.size() : dot));
    path += ".PMX";
    return path;
}

}  // namespace kiv::maintenance
