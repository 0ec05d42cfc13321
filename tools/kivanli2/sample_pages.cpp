/*
 * Turns a library list into tables of music items, one table a page, and sets the lines of a text
 * file in two columns on a page of their own. symbolPages walks the members in list order and
 * fills the staves from the highest number down to 1, while appendMember adds four items for each
 * member. It divides the width by symbolsPerStaff, which must therefore be at least 1. Nothing is
 * written to disk here; pageFileName just builds the path.
 */
#include "sample_pages.h"

#include "common/file_paths.h"
#include "common/strings.h"

#include <cstdio>

namespace kivanli2 {
namespace {

using kiv::music::Item;
using kiv::music::ItemTable;

constexpr const char* kFontPrefix = "_00";
constexpr float kFirstX = 5;
constexpr float kLastX = 190;

Item staffItem(int staff, float y, float size) {
    Item item;
    item.setCode(kiv::music::kStaffCode);
    item.par[2] = static_cast<float>(staff);
    item.par[4] = y;
    item.par[5] = size;
    item.par[6] = 200;
    item.par[7] = -1;  // invisible
    return item;
}

Item textItem(int staff, float x, float y, float size, std::string text) {
    Item item;
    item.setCode(kiv::music::kTextCode);
    item.par[2] = static_cast<float>(staff);
    item.par[3] = x;
    item.par[4] = y;
    item.par[6] = size;
    item.text = std::move(text);
    return item;
}

ItemTable openPage(const PageLayout& layout) {
    ItemTable table(kPageItems);
    // Staff s lies at 20 * (s - 1), so staff 5 stands at 80 and is the top one of five.
    for (int s = 1; s <= layout.staves; ++s)
        table.append(staffItem(s, 20.0f * static_cast<float>(s - 1), layout.staffSize));
    return table;
}

std::string baseNameOf(const std::string& fileName) {
    std::string upper = kiv::upperCase(fileName);
    // A name without a dot is kept whole, since find then gives npos.
    return upper.substr(0, upper.find('.'));
}

// The member's item and its three labels.
void appendMember(ItemTable& table, int staff, float x, const Library& library, int k, const std::string& name) {
    std::string upper = kiv::upperCase(library.fileName);
    std::string base = baseNameOf(library.fileName);
    Item member;
    member.par[2] = static_cast<float>(staff);
    member.par[3] = x;
    member.par[4] = 3;
    member.par[6] = factor(base, k);
    int label = 0;
    // Names starting with LIB are numbered on from the library's first symbol: with firstSymbol
    // 10, member 10 gets 19. Other libraries are addressed by base name, and their members count
    // from 0.
    if (upper.compare(0, 3, "LIB") == 0) {
        member.setCode(kiv::music::kSymbolCode);
        label = library.firstSymbol + k - 1;
    } else {
        member.setCode(kiv::music::kMemberCode);
        member.text = base;
        label = k - 1;
    }
    member.par[5] = static_cast<float>(label);
    table.append(member);
    // The labels start two units left of the member and go down in steps of three: library,
    // number, member name.
    table.append(textItem(staff, x - 2, -5, 0.5f, kFontPrefix + base));
    table.append(textItem(staff, x - 2, -8, 0.5f, kFontPrefix + std::to_string(label)));
    table.append(textItem(staff, x - 2, -11, 0.5f, kFontPrefix + name));
}

}  // namespace

// Each staff is one item and each symbol four: 5 staves of 10 need 205 items, 32 of 15 need 1952,
// and 32 of 32 need 4128, which is too many.
bool layoutFits(int staves, int symbolsPerStaff) { return staves + 4 * staves * symbolsPerStaff <= kPageItems; }

// The names are compared as given, so baseName must be in upper case. LIBT is matched by its first
// four letters, so LIBT1 counts too; the others must match whole.
float factor(const std::string& baseName, int k) {
    if (baseName.compare(0, 4, "LIBT") == 0) return 0.5f;
    if (baseName == "LIBRA" || baseName == "LIBRC" || baseName == "LIBRD" || baseName == "ACCTL") return 0.25f;
    if (baseName == "LIBRB") return k >= 9 ? 0.75f : 0.25f;
    if (baseName == "LIBRE") return k <= 5 ? 0.25f : k <= 8 ? 0.75f : 0.4f;
    if (baseName == "LIBRI") return k == 5 ? 0.5f : k == 8 ? 0.25f : k >= 9 ? 0.5f : 1.0f;
    return 1.0f;
}

std::vector<ItemTable> symbolPages(const LibraryList& list, const PageLayout& layout) {
    std::vector<ItemTable> pages;
    // With ten symbols the step is 18.5, so they stand at 5, 23.5 and so on to 171.5, a full step
    // short of kLastX.
    const float step = (kLastX - kFirstX) / static_cast<float>(layout.symbolsPerStaff);
    ItemTable page = openPage(layout);
    int stavesLeft = layout.staves;
    int onStaff = 0;
    float x = kFirstX;
    for (const Library& library : list.libraries) {
        for (int k = 1; k <= kMemberSlots; ++k) {
            std::string name = memberName(library, k);
            // A blank slot takes no room on the staff, but k still advances, so the labels of
            // later members keep their slot's number.
            if (name.find_first_not_of(' ') == std::string::npos) continue;
            // A full page is closed only when another member comes, so that no
            // empty page follows the last one.
            if (stavesLeft == 0 || page.count() + 4 > page.limit()) {
                pages.push_back(std::move(page));
                // The old table has been moved from, so a new one must take its place before
                // anything is appended.
                page = openPage(layout);
                stavesLeft = layout.staves;
                onStaff = 0;
                x = kFirstX;
            }
            appendMember(page, stavesLeft, x, library, k, name);
            x += step;
            if (++onStaff == layout.symbolsPerStaff) {
                --stavesLeft;
                onStaff = 0;
                x = kFirstX;
            }
        }
    }
    // The open page is added even when no member came, so the result holds at least one page.
    pages.push_back(std::move(page));
    return pages;
}

ItemTable fontSamplePage(const std::vector<std::string>& lines, float staffSize) {
    ItemTable table(kPageItems);
    table.append(staffItem(1, 0, staffSize));
    float y = 220, x = 0;
    int inColumn = 0;
    for (const std::string& line : lines) {
        std::string text = kiv::trimRight(line);
        text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
        // When the table takes no more items, the remaining lines are left out.
        if (!table.append(textItem(1, x, y, 0.9f, text))) break;
        y -= 4;
        if (++inColumn == 51) {
            y = 220;
            x = 100;
            inColumn = 0;
        }
    }
    return table;
}

std::string pageFileName(const std::string& folder, const std::string& prefix, int page) {
    // The format pads to four digits but does not cut, so page must stay below 10000 for
    // isSamplePage to recognise the name.
    char number[8];
    std::snprintf(number, sizeof number, "%04d", page);
    std::string name = prefix;
    name += number;
    name += ".MUS";
    return kiv::inFolder(folder, name);
}

}  // namespace kivanli2
