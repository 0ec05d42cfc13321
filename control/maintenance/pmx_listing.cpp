#include "control/maintenance/pmx_listing.h"

#include "common/music/music_reader.h"
#include "common/vb_numbers.h"

#include <charconv>
#include <utility>

namespace kiv::maintenance {
namespace {

using music::Item;
using music::WalkError;
using music::WalkStatus;

// Parameters 3 to `last`, a blank between two.
void appendParameters(std::string& out, const Item& item, int last, NumberTexts& numbers) {
    for (int k = 3; k <= last; ++k) {
        if (k > 3) out.push_back(' ');
        numbers.append(out, item.par[static_cast<std::size_t>(k)], NumberRole::Parameter);
    }
}

// The last parameter that is not 0, from `last` down (Par1 at least).
int lastSet(const Item& item, int last) {
    while (last > 1 && item.par[static_cast<std::size_t>(last)] == 0) --last;
    return last;
}

void appendNumericItem(std::string& out, const Item& item, NumberTexts& numbers) {
    numbers.append(out, item.par[1], NumberRole::Whole);
    out.push_back(' ');
    numbers.append(out, item.par[2], NumberRole::Whole);
    out.push_back(' ');
    appendParameters(out, item, lastSet(item, 20), numbers);
}

// The first line of a text item: its prefix, staff and parameters.
void appendTextItem(std::string& out, const Item& item, NumberTexts& numbers) {
    float code = item.par[1];
    out.append(code == music::kTextCode ? "t " : code == music::kMemberCode ? "11 " : "15 ");
    numbers.append(out, item.par[2], code == music::kTextCode ? NumberRole::WideWhole : NumberRole::Whole);
    out.push_back(' ');
    appendParameters(out, item, lastSet(item, 11), numbers);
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

std::string numericItemLine(const Item& item, NumberForm form) {
    std::string line;
    NumberTexts numbers(form);
    appendNumericItem(line, item, numbers);
    return line;
}

std::vector<std::string> textItemLines(const Item& item, NumberForm form) {
    std::string line;
    NumberTexts numbers(form);
    appendTextItem(line, item, numbers);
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
    NumberTexts numbers(options.form);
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
            appendTextItem(text, item, numbers);
            endLine(text);
            text.append(textOf(item));
        } else {
            appendNumericItem(text, item, numbers);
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
