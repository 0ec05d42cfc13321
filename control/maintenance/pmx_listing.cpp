#include "control/maintenance/pmx_listing.h"

#include "common/music/music_reader.h"
#include "common/strings.h"
#include "common/vb_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace kiv::maintenance {
namespace {

using music::Item;
using music::WalkError;
using music::WalkStatus;

// The general form, with an exponent form first cut down to six decimals.
std::string condensed(float value, bool parameter) {
    std::string text = vbPlain(value, Precision::Single);
    if (parameter && text.find('E') != std::string::npos)
        text = vbPlain(std::floor(static_cast<double>(value) * 1e6) / 1e6, Precision::Single);
    return text;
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
std::string whole(float value, bool wide) {
    double rounded = std::round(std::fabs(shortestDecimal(value)));
    std::string digits = rounded == 0 && value < 10 ? std::string() : vbPlain(rounded);
    std::string text = value < 10 ? std::string(wide ? "  " : " ") + digits : std::string(wide ? " " : "") + digits;
    return value < 0 && rounded != 0 ? "-" + text : text;
}

}  // namespace

std::string formatCode(float value, NumberForm form) {
    return form == NumberForm::Condensed ? condensed(value, false) : whole(value, false);
}

std::string formatStaff(float value, bool textItem, NumberForm form) {
    return form == NumberForm::Condensed ? condensed(value, false) : whole(value, textItem);
}

// " 000#.#000;-000#.#000": four decimals; the whole part in four digits, also
// below 1, so that the columns line up (more beyond 9999); a blank or a minus
// sign in front.
std::string formatParameter(float value, NumberForm form) {
    if (form == NumberForm::Condensed) return condensed(value, true);
    double v = shortestDecimal(value);
    if (!std::isfinite(v)) return vbPlain(value, Precision::Single);
    double scaled = std::round(std::fabs(v) * 10000);
    double integer = std::floor(scaled / 10000);
    int decimals = static_cast<int>(scaled - integer * 10000);
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%04.0f.%04d", integer, decimals);
    return (v < 0 && scaled != 0 ? "-" : " ") + std::string(buffer);
}

std::string numericItemLine(const Item& item, NumberForm form) {
    int m = 20;
    while (m > 1 && item.par[static_cast<std::size_t>(m)] == 0) --m;
    std::string line = formatCode(item.par[1], form) + " " + formatStaff(item.par[2], false, form) + " ";
    for (int k = 3; k <= m; ++k) {
        if (k > 3) line += " ";
        line += formatParameter(item.par[static_cast<std::size_t>(k)], form);
    }
    return line;
}

std::vector<std::string> textItemLines(const Item& item, NumberForm form) {
    int m = 11;
    while (m > 1 && item.par[static_cast<std::size_t>(m)] == 0) --m;
    float code = item.par[1];
    std::string line = code == music::kTextCode ? "t " : code == music::kMemberCode ? "11 " : "15 ";
    line += formatStaff(item.par[2], code == music::kTextCode, form) + " ";
    for (int k = 3; k <= m; ++k) {
        if (k > 3) line += " ";
        line += formatParameter(item.par[static_cast<std::size_t>(k)], form);
    }
    return {line, code == music::kMemberCode ? trimRight(item.text) : item.text};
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

ListingEnd listFile(std::string_view path, const std::optional<std::string>& bytes, const ListingOptions& options,
                    std::vector<std::string>& lines, const ListingHooks& hooks) {
    auto progress = [&hooks](int p) {
        if (hooks.progress) hooks.progress(p);
    };
    progress(0);
    music::MusicWalk walk = bytes ? music::MusicWalk(*bytes, options.workFile, listingWalk()) : music::MusicWalk();
    if (options.comments) {
        lines.push_back("* Input file is " + std::string(path));
        lines.push_back("* WordCount is " + std::to_string(walk.wordCount()));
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
        if (options.comments && begun)
            lines.push_back("* Item " + std::to_string(walk.itemNumber()) + ", Number of parameters is " +
                            std::to_string(walk.countWord()));
        if (status == WalkStatus::StructuralError) {
            end = ListingEnd::StructuralError;
            break;
        }
        const Item& item = walk.item();
        float code = item.par[1];
        if (code == music::kMemberCode || code == music::kEpsCode || code == music::kTextCode) {
            for (std::string& l : textItemLines(item, options.form)) lines.push_back(std::move(l));
        } else {
            lines.push_back(numericItemLine(item, options.form));
        }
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
        lines.push_back("* Trailer length 6, Version/licence= " + vbPlain(t.creator) + " ");
        lines.push_back("* Inches/metrics=" + std::string(t.metric() ? "(Metric)" : "(Inches)") + " " +
                        vbPlain(t.units, Precision::Single));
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
