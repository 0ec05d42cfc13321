/*
 * Turns a music file's bytes into listing text: listFile walks the items one by one, and the same
 * item writers serve it and the functions that make one item's lines alone. All output passes
 * through a buffered writer, which appends to a string owned by the caller. That string is
 * complete only after a flush, and whatever goes to it directly must flush first to keep the
 * order. An error or a cancel ends the walk but leaves the text written so far.
 */
#include "control/maintenance/pmx_listing.h"

#include "common/music/music_reader.h"
#include "common/vb_numbers.h"

#include <array>
#include <charconv>
#include <cstring>
#include <utility>

namespace kiv::maintenance {
namespace {

using music::Item;
using music::WalkError;
using music::WalkStatus;

// The listing's text, built in a buffer that goes to the text a few thousand
// characters at a time; a kept number text is copied in one fixed-size move.
class ListingWriter {
public:
    ListingWriter(std::string& text, NumberForm form) : text_(text), numbers_(form) {}
    ListingWriter(const ListingWriter&) = delete;
    ListingWriter& operator=(const ListingWriter&) = delete;
    ~ListingWriter() { flush(); }

    void chars(std::string_view s) {
        // A piece that does not fit goes straight to the text after a flush, so its length has no
        // limit: 6000 characters never touch the 4096 of the buffer.
        if (size_ + s.size() > buffer_.size()) {
            flush();
            text_.append(s);
            return;
        }
        std::memcpy(buffer_.data() + size_, s.data(), s.size());
        size_ += s.size();
    }
    void blank() {
        if (size_ == buffer_.size()) flush();
        buffer_[size_++] = ' ';
    }
    void number(float value, NumberRole role) {
        std::string_view kept = numbers_.kept(value, role);
        // No kept text for this value: it is made directly at the end of the text, so the
        // characters waiting in the buffer must go there first.
        if (kept.empty()) {
            flush();
            numbers_.append(text_, value, role);
            return;
        }
        // The copy moves kKeptRoom characters whatever the text's length, so that much room is
        // needed. Only the text's own length is counted; the next piece overwrites the rest, or
        // the flush leaves it out.
        if (size_ + NumberTexts::kKeptRoom > buffer_.size()) flush();
        std::memcpy(buffer_.data() + size_, kept.data(), NumberTexts::kKeptRoom);
        size_ += kept.size();
    }
    template <typename Integer>
    void integer(Integer n) {
        // Enough for a 64-bit integer, which takes at most 20 characters with its sign.
        char digits[24];
        chars(std::string_view(
            digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits)));
    }
    void plain(double value, Precision precision) {
        flush();
        appendPlain(text_, value, precision);
    }
    void endLine() { chars("\r\n"); }
    void flush() {
        text_.append(buffer_.data(), size_);
        size_ = 0;
    }

private:
    std::string& text_;
    NumberTexts numbers_;
    std::array<char, 4096> buffer_;
    std::size_t size_ = 0;
};

// Parameters 3 to `last`, a blank between two.
void writeParameters(ListingWriter& out, const Item& item, int last) {
    // With `last` below 3 nothing is written, and the line ends in the blank after Par2.
    for (int k = 3; k <= last; ++k) {
        if (k > 3) out.blank();
        out.number(item.par[static_cast<std::size_t>(k)], NumberRole::Parameter);
    }
}

// The last parameter that is not 0, from `last` down (Par1 at least).
int lastSet(const Item& item, int last) {
    while (last > 1 && item.par[static_cast<std::size_t>(last)] == 0) --last;
    return last;
}

void writeNumericItem(ListingWriter& out, const Item& item) {
    out.number(item.par[1], NumberRole::Whole);
    out.blank();
    out.number(item.par[2], NumberRole::Whole);
    out.blank();
    // Zeros at the end are dropped and those between stay: 1, 1, 10, 0, 20 gives "10 0 20" here.
    writeParameters(out, item, lastSet(item, 20));
}

// The first line of a text item: its prefix, staff and parameters.
void writeTextItem(ListingWriter& out, const Item& item) {
    float code = item.par[1];
    out.chars(code == music::kTextCode ? "t " : code == music::kMemberCode ? "11 " : "15 ");
    out.number(item.par[2], code == music::kTextCode ? NumberRole::WideWhole : NumberRole::Whole);
    out.blank();
    // Par12 and later are left out even when they are set.
    writeParameters(out, item, lastSet(item, 11));
}

// The text as listed: a member's (code 11) without its trailing blanks.
std::string_view textOf(const Item& item) {
    if (item.par[1] != music::kMemberCode) return item.text;
    std::string_view t = item.text;
    // For a text of blanks alone the search gives npos, and npos + 1 wraps to 0: the result is
    // empty.
    return t.substr(0, t.find_last_not_of(' ') + 1);
}

}  // namespace

std::string numericItemLine(const Item& item, NumberForm form) {
    std::string line;
    ListingWriter out(line, form);
    writeNumericItem(out, item);
    // The destructor would flush too late: the result may already have been moved out of `line` by
    // then.
    out.flush();
    return line;
}

std::vector<std::string> textItemLines(const Item& item, NumberForm form) {
    std::string line;
    ListingWriter out(line, form);
    writeTextItem(out, item);
    out.flush();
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
    ListingWriter out(text, options.form);
    // Without bytes the walk is an empty one, and its first read ends the listing as a structural
    // error.
    music::MusicWalk walk =
        bytes ? music::MusicWalk(std::move(*bytes), options.workFile, listingWalk()) : music::MusicWalk();
    if (options.comments) {
        out.chars("* Input file is ");
        out.chars(path);
        out.endLine();
        out.chars("* WordCount is ");
        out.integer(walk.wordCount());
        out.endLine();
    }
    ListingEnd end = ListingEnd::Whole;
    int shown = 0;
    for (;;) {
        // The work file has no trailer: it ends where its words end.
        if (options.workFile && walk.wordsRead() == walk.wordCount()) break;
        // The item number tells whether the read got as far as beginning an item, which it can do
        // and still fail.
        int before = walk.itemNumber();
        WalkStatus status = walk.readItem();
        bool begun = walk.itemNumber() > before;
        if (status == WalkStatus::End) break;
        // Tested before the item's comment is written, because that comment would print the count
        // word.
        if (status == WalkStatus::StructuralError && walk.error() == WalkError::CountWordOverflow) {
            end = ListingEnd::Unconvertible;
            break;
        }
        // Written before the error test, so a damaged item that was begun still shows its
        // parameter count.
        if (options.comments && begun) {
            out.chars("* Item ");
            out.integer(walk.itemNumber());
            out.chars(", Number of parameters is ");
            out.integer(walk.countWord());
            out.endLine();
        }
        if (status == WalkStatus::StructuralError) {
            end = ListingEnd::StructuralError;
            break;
        }
        const Item& item = walk.item();
        float code = item.par[1];
        if (code == music::kMemberCode || code == music::kEpsCode || code == music::kTextCode) {
            writeTextItem(out, item);
            out.endLine();
            out.chars(textOf(item));
        } else {
            writeNumericItem(out, item);
        }
        out.endLine();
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
    // A listing that stopped early has no trailer lines, even with comments on.
    if (end == ListingEnd::Whole && !options.workFile && options.comments && walk.trailer().read) {
        const music::TrailerInfo& t = walk.trailer();
        out.chars("* Trailer length 6, Version/licence= ");
        out.plain(t.creator, Precision::Double);
        out.chars(" ");
        out.endLine();
        out.chars("* Inches/metrics=");
        out.chars(t.metric() ? "(Metric)" : "(Inches)");
        out.chars(" ");
        out.plain(t.units, Precision::Single);
        out.endLine();
    }
    // Completes the caller's text before the last progress call, which sets the bar back to 0
    // however the listing ended.
    out.flush();
    progress(0);
    return end;
}

std::string listingPath(std::string_view input) {
    // The point is looked for after the last backslash, so one in a folder's name cuts nothing:
    // C:\MUS.D\SCORE becomes C:\MUS.D\SCORE.PMX.
    auto slash = input.rfind('\\');
    std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    auto dot = input.find('.', nameStart);
    std::string path(input.substr(0, dot == std::string_view::npos ? input.size() : dot));
    path += ".PMX";
    return path;
}

}  // namespace kiv::maintenance
