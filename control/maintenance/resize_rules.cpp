/*
 * Applies the chosen size changes to a loaded item table in one pass. updateFile looks at the code
 * of each item and hands it to the helper for that kind; except for symbols, a rule works only
 * when its own tab is chosen. The helpers change items in place and raise the counter that the
 * report shows. Placeholders are appended to the same table during the pass, while removed ones
 * are marked with the deleted code, so the row numbers stay valid throughout.
 */
#include "control/maintenance/resize_rules.h"

#include "common/strings.h"
#include "common/vb_numbers.h"

#include <cmath>

namespace kiv::maintenance {
namespace {

using music::Item;
using music::ItemTable;

// Setting writes this text and removing looks for it, so both must use the same constant. Its
// length is also stored, as the 4 in Par12 of a placeholder.
constexpr const char* kPlaceholderText = "_00Z";

// The table holds floats. A value parsed as double, such as 201.1, must be narrowed the same way
// before it is stored or compared for equality.
float single(double v) { return static_cast<float>(v); }

// Note heads: the whole part made positive, less 10 from 10 on (12 is a whole note).
int headOf(float par6) {
    double head = std::fabs(std::floor(static_cast<double>(par6)));
    if (head >= 10) head -= 10;
    // A huge value or a NaN fails this comparison and gives -1, which matches no head; converting
    // it to int would be undefined.
    return head < 1e6 ? static_cast<int>(head) : -1;
}

bool isMini(float par4) {
    // Both signs count, and the fraction is dropped first: 199.9 gives 199 and is still inside.
    double v = std::fabs(std::floor(static_cast<double>(par4)));
    return v >= 100 && v <= 199;
}

void noteSizes(Item& note, const ResizeChoices& c, ResizeCounters& n) {
    // A reference, so each step below sees the size left by the step before. An unset black note
    // at Par4 150 gets 1.1 from the mini step, is then normal for the black step, and counts
    // twice.
    float& size = note.par[15];
    const int head = headOf(note.par[6]);
    const bool mini = isMini(note.par[4]);
    auto normal = [&size] { return size == 0 || size >= 1; };
    if (c.mini && mini) size = c.noteSize, ++n.mini;
    // An unset size is 0 and therefore falls under small too.
    if (c.small && size < 1) size = c.noteSize, ++n.small;
    struct Head {
        bool checked;
        int head;
        std::int32_t& counter;
    };
    // The head numbers differ, so at most one row fits a note. Notes with a size between 0 and 1
    // are left to the small choice.
    for (const Head& h : {Head{c.black, 0, n.black}, Head{c.half, 1, n.half}, Head{c.whole, 2, n.whole},
                          Head{c.blackDiamond, 5, n.blackDiamond}, Head{c.whiteDiamond, 4, n.whiteDiamond}})
        if (h.checked && head == h.head && normal()) size = c.noteSize, ++h.counter;
}

Item placeholder(const Item& note, double par3, double par4, double par6) {
    Item p;
    p.setCode(music::kTextCode);
    p.par[2] = note.par[2];
    p.par[3] = single(par3);
    p.par[4] = single(par4);
    p.par[6] = single(par6);
    p.par[12] = 4;
    p.text = kPlaceholderText;
    return p;
}

// The placeholders of one note: over it, and for some heads one more for an
// ascender or descender.
bool setPlaceholders(ItemTable& table, Item note, const ResizeChoices& c, ResizeCounters& n) {
    // Positions are worked out in double and narrowed once, in placeholder().
    const double x = note.par[3], y = note.par[4];
    const float head = note.par[6];
    // Heads without a case of their own keep these values. At x = 20, head 903 gives 20 - 0.7 -
    // 0.8 = 18.5 with size 1.2.
    double par3 = x - 0.7, par6 = 0;
    if (head == 903) par3 = x - 0.7 - 0.8, par6 = 1.2;
    if (head == 911) par3 = x - 0.7 - 0.5, par6 = 1.3;
    if (head == 908 || head == 910) par6 = 0.8;
    // A placeholder is counted after it has found room, so a full table does not raise the
    // counter.
    if (!table.append(placeholder(note, par3, y, par6))) return false;
    ++n.placeholder;
    if (!c.descenders) return true;
    Item extra;
    if (head == 901 || head == 907)
        extra = placeholder(note, x - 0.7, y + 2.0, 0.5);
    else if (head == 905)
        extra = placeholder(note, x - 1.4, y - 2.0, 0.6);
    else if (head == 906)
        extra = placeholder(note, x - 0.9, y - 2.0, 0.7);
    else
        return true;
    if (!table.append(extra)) return false;
    ++n.placeholder;
    return true;
}

void removePlaceholders(ItemTable& table, const Item& note, ResizeCounters& n) {
    for (Item& j : table.rows()) {
        // An item already marked as deleted no longer has the text code, so a second note close by
        // does not count it again.
        if (j.par[1] != music::kTextCode || j.par[2] != note.par[2] || j.text != kPlaceholderText) continue;
        // The offsets used when setting, at most 1.5 across and 2.0 up or down, lie inside these
        // limits.
        if (std::fabs(j.par[3] - note.par[3]) < 2.0 && std::fabs(j.par[4] - note.par[4]) < 2.5) {
            j.setCode(music::kDeletedCode);
            ++n.placeholder;
        }
    }
}

// "InstrId": the instrument id equals the field; "Staff": staves part, part +
// increment, ... up to part + 100 (a field without a comma selects none).
bool staffQualifies(const Item& staff, const ResizeChoices& c) {
    if (!c.some) return true;
    if (c.byInstrumentId) return staff.par[9] == single(vbVal(c.staffSelection));
    auto comma = c.staffSelection.find(',');
    if (comma == std::string::npos) return false;
    double part = vbVal(c.staffSelection.substr(0, comma));
    double increment = roundHalfEven(vbVal(trimRight(c.staffSelection.substr(comma + 1))));
    // An increment below 1 selects the part alone (instead of counting without end).
    if (!(increment >= 1)) return staff.par[2] == single(part);
    // "3,4" selects 3, 7, 11 and so on up to 103, as the offset 100 is still included.
    for (double k = 0; k <= 100; k += increment)
        if (staff.par[2] == single(part + k)) return true;
    return false;
}

void number(Item& item, const std::string& font, const std::string& size, float newSize, float newFont,
            std::int32_t& counter) {
    // The font must be equal, while the size may differ by less than 0.001. A new size 1.5 is
    // stored as 201.5.
    if (item.par[7] == single(vbVal(font)) && std::fabs(item.par[6] - single(vbVal(size))) < 0.001f) {
        item.par[6] = single(static_cast<double>(newSize) + 200);
        item.par[7] = newFont;
        ++counter;
    }
}

// The hundreds indicator (100, 200, 300) of a text size and the size beside it.
// A size beyond any real one, or not a number, has none and matches nothing.
bool splitHundreds(float par6, float& hundreds, float& rest) {
    // The limit also ends the loop below: subtracting 100 from a float like 3e38 leaves it
    // unchanged.
    if (!std::isfinite(par6) || par6 > 100000) return false;
    hundreds = 0;
    rest = par6;
    while (rest >= 100) {
        rest = single(static_cast<double>(rest) - 100);
        hundreds = single(static_cast<double>(hundreds) + 100);
    }
    return true;
}

void texts(Item& item, const ResizeChoices& c, const ResizeProject& p, ResizeCounters& n) {
    if (c.lyrics) {
        float hundreds = 0, rest = 0;
        // The length test keeps an empty project font from matching an item without text.
        if (p.lyricsFont.size() == 3 && item.text.compare(0, 3, p.lyricsFont) == 0 &&
            splitHundreds(item.par[6], hundreds, rest) && rest == p.lyricsSize) {
            // The hundreds are put back: 201 splits into 200 and 1, and a new size 0.9 gives
            // 200.9.
            item.par[6] = single(static_cast<double>(c.lyricsSize) + hundreds);
            ++n.lyricsText;
        }
    }
    // Here the size is compared as a whole, so 201.2 does not match 1.2. Trailing blanks do not
    // count on either side.
    if (c.text && trimRight(item.text) == trimRight(c.textString) && std::fabs(item.par[6] - c.textCurrent) < 0.001f) {
        item.par[6] = c.textNew;
        ++n.lyricsText;
    }
}

}  // namespace

bool is9xx(float value) { return value >= 900 && value <= 912; }

bool updateFile(ItemTable& table, const ResizeChoices& c, const ResizeProject& p, ResizeCounters& n) {
    // Taken before the pass, so placeholders appended on the way are not visited themselves.
    const int count = table.count();
    for (int i = 1; i <= count; ++i) {
        Item& item = table.row(i);
        float code = item.par[1];
        if (code == music::kNoteCode) {
            if (c.noteSizeShown && c.tab == kNoteTab) noteSizes(item, c, n);
            if (c.tab == kLuteTab && is9xx(item.par[6])) {
                Item note = item;  // the table may grow: work on a copy
                if (c.placeholderSet && !setPlaceholders(table, note, c, n)) return false;
                if (c.placeholderReset) removePlaceholders(table, note, n);
            }
        } else if (code == music::kSlurCode && c.tab == kSlurTab) {
            // Slurs with Par8 1, 2 or 3, or with a Par11 other than 0, keep their thickness.
            float par8 = item.par[8];
            if (par8 != 1 && par8 != 2 && par8 != 3 && item.par[11] == 0) {
                item.par[13] = c.slurThickness;
                ++n.slur;
            }
        } else if (code == music::kStaffCode && c.staffResize && c.tab == kStaffTab) {
            if (staffQualifies(item, c)) {
                item.par[5] = c.staffSize;
                ++n.staff;
            }
        } else if (code == music::kSymbolCode) {
            if (c.symbolResize && item.par[5] == c.symbolNumber) {
                item.par[6] = c.symbolSize;
                ++n.symbolSize;
            }
            if (c.symbolIntegerPar4) {
                float r = single(roundHalfEven(item.par[4]));
                // An item is counted only if rounding moves it: 2.5 becomes 2, while 3 stays
                // uncounted.
                if (item.par[4] != r) {
                    item.par[4] = r;
                    ++n.symbolPar4;
                }
            }
        } else if (code == music::kNumberCode && c.tab == kNumberTab) {
            // With both choices on, the bar number step sees what the page number step has just
            // written.
            if (c.pageNumbers)
                number(item, p.pageNumberFont, p.pageNumberSize, c.pageNumberSize, c.pageNumberFont, n.pageNumber);
            if (c.barNumbers)
                number(item, p.barNumberFont, p.barNumberSize, c.barNumberSize, c.barNumberFont, n.barNumber);
        } else if (code == music::kTextCode && c.tab == kTextTab) {
            texts(item, c, p, n);
        }
    }
    return true;
}

const music::MusicVariant& resizeMusic() {
    // Built at the first call from a copy, so the switchboard's own variant keeps its setting and
    // the returned reference stays valid.
    static const music::MusicVariant row = [] {
        music::MusicVariant v = music::switchboardMusic();
        v.writer.encode.setPar12 = false;
        return v;
    }();
    return row;
}

}  // namespace kiv::maintenance
