/*
 * Works in place on the rows of one loaded table. An item that has to go is given the deleted code
 * and keeps its row, so loops over the rows are not disturbed and row numbers stay valid. Number
 * items are recognised by font and size together, staves by the rounded Par2. Making a page number
 * first removes the old one and notes the staves in the same pass, then finds the number and its
 * position and appends one item. Staff renumbering needs two passes, because a new number depends
 * on all staff items of the table.
 */
#include "control/maintenance/renumbering.h"

#include "common/vb_numbers.h"

#include <array>
#include <cmath>

namespace kiv::maintenance {
namespace {

using music::Item;

constexpr int kStaves = 256;

// Cuts at the first dot after the last backslash: C:\MUS\P09.A.MUS gives P09. A name without a dot
// is taken whole.
std::string fileStem(std::string_view path) {
    auto slash = path.rfind('\\');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return std::string(name.substr(0, name.find('.')));
}

// Leading zeros stay, since the caller compares the count of digits with the length option: PAGE07
// gives 07. The result is empty when the name does not end in a digit.
std::string trailingDigits(const std::string& s) {
    std::size_t start = s.size();
    while (start > 0 && s[start - 1] >= '0' && s[start - 1] <= '9') --start;
    return s.substr(start);
}

// The staff number of an item as the tables index it; -1 outside 0 .. 256.
int staffOf(const Item& item) {
    // The range is tested on the double, before the cast, because casting a value that does not
    // fit an int is undefined.
    double s = roundHalfEven(item.par[2]);
    return s >= 0 && s <= kStaves ? static_cast<int>(s) : -1;
}

float houseStyle(float page) { return page < 10 ? 197.0f : page < 100 ? 196.0f : 195.0f; }

}  // namespace

PageOutcome updatePage(music::ItemTable& table, std::string_view path, int position, const PageChoices& c,
                       const NumberStyle& style, int& pageCounter, const PageHooks& hooks) {
    PageOutcome out;
    // Both start values lie outside what a staff is expected to have and serve below as the sign
    // that no staff was found. Staff items numbered 0 alone leave the highest at 0 and count as
    // none.
    double highest = 0, lowest = 9999;
    const std::string file(path);
    for (Item& item : table.rows()) {
        if (item.par[1] == music::kStaffCode) {
            double s = roundHalfEven(item.par[2]);
            highest = std::max(highest, s);
            lowest = std::min(lowest, s);
        }
        if (item.par[1] == music::kNumberCode && item.par[7] == style.font && item.par[6] == style.size) {
            // Asked before the second and each further match is marked. On Cancel the earlier ones
            // are already marked in the table.
            if (out.removed > 0 &&
                !hooks.confirm("Found more than one page number in file " + file + "\r\n(Cancel will abort KIV)")) {
                out.endProgram = true;
                return out;
            }
            item.setCode(music::kDeletedCode);
            ++out.removed;
        }
    }
    if (c.source == PageSource::None) return out;
    if (highest == 0 || lowest == 9999) {
        hooks.inform("No staff found in file " + file + "\r\nNo page number generated in this file.");
        return out;
    }
    std::string number;
    if (c.source == PageSource::Counter) {
        number = std::to_string(pageCounter);
    } else {
        number = trailingDigits(fileStem(path));
        if (number.empty()) {
            hooks.inform("No numeric part found at right end of filename prefix in file " + file +
                         "\r\nNo pagenumber generated.");
            return out;
        }
        // A length of 0 would cut the number to nothing, and a negative one would become a huge
        // unsigned value; both are taken as 1.
        auto length = static_cast<std::size_t>(std::max(c.length, 1));
        if (number.size() > length) {
            // The question comes with the first file of the selection alone, but the cut applies
            // to each file: 1234 with length 2 gives 34.
            if (position == 1 && !hooks.confirm("Counted more digits in filename [" + std::to_string(number.size()) +
                                                "] than specified by global option [" + c.lengthText +
                                                "].\r\nOK assumes length of global option.")) {
                out.endProgram = true;
                return out;
            }
            number = number.substr(number.size() - length);
        }
    }
    if (table.full()) {
        hooks.inform("MUS file too big for operation. No page number generated in file " + file + ".");
        return out;
    }
    const double value = vbVal(number);
    Item page;
    page.setCode(music::kNumberCode);
    page.par[2] = static_cast<float>(c.top && !c.attachLowest ? highest : lowest);
    page.par[4] = c.displacement;
    // The adjustment is added to a number from the counter as well.
    page.par[5] = static_cast<float>(value + c.adjustment);
    page.par[6] = style.size;
    page.par[7] = style.font;
    // The side follows the number in the name, before the adjustment.
    bool even = std::fmod(value, 2.0) == 0;
    // Centering goes before the side. The house style looks at the adjusted number: 11 with an
    // adjustment of 89 is odd, so right, and as 100 it gets 195.
    if (c.center)
        page.par[3] = c.centerPosition;
    else if (even)
        page.par[3] = c.leftPosition;
    else
        page.par[3] = c.rightPosition == "HS" ? houseStyle(page.par[5]) : static_cast<float>(vbVal(c.rightPosition));
    table.append(page);
    out.generated = true;
    out.pageNumber = page.par[5];
    // Reached only when a number was made, so a file passed over does not use up a counter value.
    ++pageCounter;
    return out;
}

int removeBarNumbers(music::ItemTable& table, const NumberStyle& style) {
    int removed = 0;
    for (Item& item : table.rows()) {
        if (item.par[1] == music::kNumberCode && item.par[7] == style.font && item.par[6] == style.size) {
            item.setCode(music::kDeletedCode);
            ++removed;
        }
    }
    return removed;
}

void renumberStaves(music::ItemTable& table) {
    // One entry more than there are staves, so that a staff number is its own index.
    std::array<bool, kStaves + 1> present{};
    std::array<int, kStaves + 1> renumbered{};
    for (const Item& item : table.rows()) {
        int s = staffOf(item);
        if (item.par[1] == music::kStaffCode && s >= 0) present[static_cast<std::size_t>(s)] = true;
    }
    int next = 0;
    // Starts at 1, so a staff item numbered 0 gets no new number and is deleted below. Staves 2, 5
    // and 7 become 1, 2 and 3.
    for (int s = 1; s <= kStaves; ++s)
        if (present[static_cast<std::size_t>(s)]) renumbered[static_cast<std::size_t>(s)] = ++next;
    for (Item& item : table.rows()) {
        int s = staffOf(item);
        // Staff 0 and staves outside the tables have no staff item: the item goes.
        if (s < 1 || !present[static_cast<std::size_t>(s)]) {
            item.setCode(music::kDeletedCode);
            continue;
        }
        item.par[2] = static_cast<float>(renumbered[static_cast<std::size_t>(s)]);
        if (item.par[1] == music::kStaffCode) item.par[4] = 0;
    }
}

void numberParts(music::ItemTable& table) {
    int part = 0;
    for (auto it = table.rows().rbegin(); it != table.rows().rend(); ++it)
        if (it->par[1] == music::kStaffCode) it->par[9] = static_cast<float>(++part);
}

const music::MusicVariant& renumberMusic(bool dropCode13) {
    static const auto row = [](bool drop) {
        music::MusicVariant v = music::switchboardMusic();
        v.writer.encode.setPar12 = false;
        v.writer.encode.skipCode13 = drop;
        v.writer.openFailed.text = "Open of output MUS file failed. Hit OK to terminate.";
        return v;
    };
    // Both variants are built at the first call, from copies of the switchboard's, and live until
    // the program ends, so the reference returned stays valid.
    static const music::MusicVariant keep = row(false), drop = row(true);
    return dropCode13 ? drop : keep;
}

}  // namespace kiv::maintenance
