#include "bar_record.h"

namespace kivcw {
namespace {

constexpr int kTerminator = 255;

class RecordReader {
public:
    explicit RecordReader(std::string_view record) : record_(record) {}
    // The byte at the read point + `ahead`; -1 past the record's end.
    int peek(std::size_t ahead = 0) const {
        std::size_t at = pos_ + ahead;
        return at < record_.size() ? static_cast<unsigned char>(record_[at]) : -1;
    }
    bool has(std::size_t bytes) const { return pos_ + bytes <= record_.size(); }
    void skip(std::size_t n) { pos_ += n; }
    std::size_t pos_ = 16;  // sections start at character 17

private:
    std::string_view record_;
};

bool validPosition(int p) { return p >= 1 && p <= kPositions; }

std::int16_t storedValue(int byte) { return static_cast<std::int16_t>(byte >= 200 ? 200 - byte : byte); }

// Reads the entries of one section up to its terminator; false when the
// record ends first or `entry` refuses one.
template <class F>
bool readSection(RecordReader& in, std::size_t width, F entry) {
    for (;;) {
        if (!in.has(1)) return false;
        if (in.peek() == kTerminator) break;
        if (!in.has(width) || !entry()) return false;
        in.skip(width);
    }
    in.skip(1);
    return true;
}

}  // namespace

bool readBar(std::string_view record, BarModel& model) {
    model = BarModel{};
    RecordReader in(record);
    bool cells = readSection(in, 3, [&] {
        int p = in.peek(), row = in.peek(1), value = in.peek(2);
        if (!validPosition(p) || row < 1 || row > kRows) return false;
        if (value == kDot) {
            model.grid[p][kDotRow] = kDot;
        } else {
            model.grid[p][row] = storedValue(value);
        }
        return true;
    });
    bool beams = cells && readSection(in, 3, [&] {
                     int p = in.peek();
                     if (!validPosition(p)) return false;
                     model.beam[p] = static_cast<std::int16_t>(in.peek(1));
                     model.tuplet[p] = static_cast<std::int16_t>(in.peek(2));
                     return true;
                 });
    bool slurs = beams && readSection(in, 2, [&] {
                     int p = in.peek();
                     if (!validPosition(p)) return false;
                     model.slur[p] = static_cast<std::int16_t>(in.peek(1));
                     return true;
                 });
    if (!slurs) return false;
    // Marks, into the first free slot each; the section also ends at two blanks.
    for (;;) {
        if (!in.has(1)) return false;
        if (in.peek() == kTerminator) break;
        if (!in.has(2)) return false;
        if (in.peek() == ' ' && in.peek(1) == ' ') break;
        MarkSlot* slot = nullptr;
        for (int j = 1; j <= kMarkSlots && !slot; ++j)
            if (model.marks[j].position == 0) slot = &model.marks[j];
        if (!slot) break;  // a 51st mark and those after it are dropped
        if (!in.has(4)) return false;
        slot->position = in.peek();
        std::string code{static_cast<char>(in.peek(1)), static_cast<char>(in.peek(2)), static_cast<char>(in.peek(3))};
        while (!code.empty() && code.back() == ' ') code.pop_back();
        slot->code = code;
        in.skip(4);
    }
    return true;
}

}  // namespace kivcw
