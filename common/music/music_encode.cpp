/*
 * Turns item rows into the bytes of a music file: a two-byte WordCount unless the file is
 * headerless, the items, and a trailer. The order of the rows is settled first, then each row is
 * adjusted, checked and appended, with a running word count that the header receives last.
 * Adjustments are made in the caller's rows and remain there even when a later row is refused. A
 * refusal returns at once without the bytes, because the output is moved into the result at the
 * very end.
 */
#include "common/music/music_encode.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace kiv::music {
namespace {

constexpr std::int64_t kMaxWords = 32767;

// Least significant byte first, whatever the machine's own order.
void putWord(std::string& out, std::uint32_t w) {
    const char bytes[4] = {static_cast<char>(w & 0xFF), static_cast<char>((w >> 8) & 0xFF),
                           static_cast<char>((w >> 16) & 0xFF), static_cast<char>(w >> 24)};
    out.append(bytes, 4);
}

void putSingle(std::string& out, float v) { putWord(out, std::bit_cast<std::uint32_t>(v)); }

std::size_t minimumText(float code) {
    if (code == kMemberCode) return 8;
    if (code == kEpsCode) return 24;
    return 4;  // an empty text still needs one word, or the item would be refused on reading
}

std::string paddedText(const std::string& text, float code) {
    std::string padded = text;
    std::size_t length = std::max(padded.size(), minimumText(code));
    // Rounds up to whole words: 9 characters become (9 + 3) / 4 * 4 = 12.
    length = (length + 3) / 4 * 4;
    padded.resize(length, ' ');
    return padded;
}

int numericCount(const Item& item, int paramsKept) {
    // The clamp keeps the index inside par. Trailing zeros are then dropped, but Par2 is written
    // even when it is 0: {8, 0, 0} gives 2.
    int last = std::clamp(paramsKept, 2, kMaxPar);
    while (last > 1 && item.par[static_cast<std::size_t>(last)] == 0) --last;
    return std::max(last, 2);
}

// The rows (from 1) in the order they are written.
std::vector<int> writeOrder(std::span<Item> rows, const StaffOrder& order, int& offStaff) {
    std::vector<int> sequence;
    sequence.reserve(rows.size());
    if (!order.byStaff) {
        for (std::size_t n = 1; n <= rows.size(); ++n) sequence.push_back(static_cast<int>(n));
        return sequence;
    }
    // One scan per staff keeps the rows of a staff in their given order. A staff of 2.5 equals no
    // whole number, so that row is left out and counted below.
    for (int staff = 1; staff <= order.lastStaff; ++staff)
        for (std::size_t n = 0; n < rows.size(); ++n)
            if (rows[n].par[2] == static_cast<float>(staff)) sequence.push_back(static_cast<int>(n + 1));
    offStaff = 0;
    for (const Item& item : rows) {
        float staff = item.par[2];
        bool onStaff = staff >= 1 && staff <= static_cast<float>(order.lastStaff) && staff == std::floor(staff);
        if (!onStaff && item.par[1] != kDeletedCode) ++offStaff;
    }
    return sequence;
}

}  // namespace

EncodeResult encodeMusic(std::span<Item> rows, const TrailerValues& trailer, const WalkOptions& reading,
                         const EncodeOptions& options) {
    const TextRule& textRule = reading.text;
    EncodeResult result;
    std::string out;
    // A size guess of 21 words a row; longer items just make the string grow.
    out.reserve(2 + 4 * (21 * rows.size() + 6));
    if (!options.headerless) out.append(2, '\0');  // WordCount, filled in last
    std::int64_t words = 0;
    for (int rowNumber : writeOrder(rows, options.staffOrder, result.offStaffRows)) {
        Item& item = rows[static_cast<std::size_t>(rowNumber - 1)];
        if (options.staffOrder.zeroStaffOffset && item.par[1] == kStaffCode) item.par[4] = 0;
        float par1 = item.par[1];
        if (par1 == kDeletedCode || (options.skipCode13 && par1 == kDummyCode)) continue;
        // Written as a negation so that NaN, which fails both comparisons, is refused as well. 1.5
        // passes the range, 18.5 does not.
        if (!(par1 >= kNoteCode && par1 <= kTimeSignatureCode)) {
            result.refusal = par1 == 0 ? EncodeRefusal::ZeroCode : EncodeRefusal::InvalidCode;
            result.refusedRow = rowNumber;
            result.refusedCode = par1;
            return result;
        }
        // Done before the values are counted, so a cleared Par19 can be dropped with the trailing
        // zeros.
        if (options.clearNotePar19 && par1 == kNoteCode) item.par[19] = 0;
        // With byWholePart a code of 16.5 is written as text, otherwise as plain numbers.
        float code = textRule.byWholePart ? std::floor(par1) : par1;
        bool text = code == kMemberCode || code == kTextCode || (code == kEpsCode && textRule.code15IsText);
        int count = 0;
        if (text) {
            // The length before padding, set before the parameters go out below.
            if (code == kTextCode && options.setPar12) item.par[12] = static_cast<float>(item.text.size());
            std::string padded = paddedText(item.text, code);
            std::int64_t textWords = static_cast<std::int64_t>(padded.size() / 4);
            // 14 is the count word and 13 parameters; the trailer's room is held back so that it
            // still fits after the last item.
            if (words + 14 + textWords > kMaxWords - kTrailerWords) {
                result.refusal = EncodeRefusal::TooManyWords;
                return result;
            }
            // The count leaves itself out: "Allegro" pads to 2 words, so count is 15 and the item
            // takes 16.
            count = 13 + static_cast<int>(textWords);
            putSingle(out, static_cast<float>(count));
            for (int n = 1; n <= 13; ++n) putSingle(out, item.par[static_cast<std::size_t>(n)]);
            out += padded;
        } else {
            count = numericCount(item, reading.paramsKept);
            if (words + 1 + count > kMaxWords - kTrailerWords) {
                result.refusal = EncodeRefusal::TooManyWords;
                return result;
            }
            putSingle(out, static_cast<float>(count));
            for (int n = 1; n <= count; ++n) putSingle(out, item.par[static_cast<std::size_t>(n)]);
        }
        words += 1 + count;
        ++result.itemsWritten;
    }
    std::uint32_t creator = trailer.creator & 0xFFFFFF;
    if (options.integerTrailer) {
        putWord(out, 0);
        putWord(out, creator);
        putWord(out, 0);
        putWord(out, trailer.metric ? 1 : 0);
    } else {
        putWord(out, 0x00002020);  // 20 20 00 00
        putWord(out, creator);     // b0 b1 b2 00
        putSingle(out, 3.0f);
        putSingle(out, trailer.metric ? 1.0f : 0.0f);
    }
    putSingle(out, 5.0f);
    putSingle(out, -9999.0f);
    words += kTrailerWords;
    if (!options.headerless) {
        // Low byte first: 32767 gives FF 7F.
        out[0] = static_cast<char>(words & 0xFF);
        out[1] = static_cast<char>((words >> 8) & 0xFF);
    }
    result.wordCount = static_cast<int>(words);
    result.bytes = std::move(out);
    return result;
}

}  // namespace kiv::music
