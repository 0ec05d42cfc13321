// The changes of the renumbering panel on one loaded music file: its page
// number made anew (from the digits that end its name, or from a counter),
// its bar numbers removed, its staves numbered 1, 2, 3 ... without gaps, and
// its staff items numbered as parts. Pure: a table and the choices in, the
// changed table and what was done out; questions go through hooks.
#pragma once

#include "common/music/item_table.h"
#include "common/music/variants.h"

#include <functional>
#include <string>
#include <string_view>

namespace kiv::maintenance {

enum class PageSource { FromFileName, Counter, None };

struct PageChoices {
    PageSource source = PageSource::FromFileName;
    double adjustment = 0;  // added to the number taken from the name
    bool center = false;    // else left for even, right for odd numbers
    float centerPosition = 100;
    float leftPosition = 4;
    std::string rightPosition = "HS";  // "HS": house style by the number of digits
    bool top = true;                   // else the lowest staff
    bool attachLowest = false;         // with top: the lowest staff after all
    float displacement = 40;           // Par4
    int length = 2;                    // digits of the name that hold the number
    std::string lengthText = "2";      // as the project options hold it
};

// The project's page-number font and size as numbers (Par7 and Par6).
struct NumberStyle {
    float font = 0;
    float size = 0;
};

struct PageHooks {
    std::function<void(const std::string&)> inform;
    std::function<bool(const std::string&)> confirm;  // OK (true) or Cancel
};

struct PageOutcome {
    int removed = 0;
    bool generated = false;
    float pageNumber = 0;     // Par5 of the new page number
    bool endProgram = false;  // the user cancelled a question that ends the program
};

// The page number of one file (its place in the selection is `position`, 1-based).
PageOutcome updatePage(music::ItemTable& table, std::string_view path, int position, const PageChoices& choices,
                       const NumberStyle& style, int& pageCounter, const PageHooks& hooks);

// Removes every number item in the bar-number font and size; gives how many.
int removeBarNumbers(music::ItemTable& table, const NumberStyle& style);

// Staves renumbered from 1 without gaps, every item with its staff; items of a
// staff number no staff item has are deleted; staff distances (Par4) become 0.
void renumberStaves(music::ItemTable& table);

// Par9 of the staff items := 1, 2, 3 ... from the last staff item of the table to the first.
void numberParts(music::ItemTable& table);

// The panel's reader and writer: Par12 of texts written as it stands, and,
// while page numbers are only removed, items of code 13 left out.
const music::MusicVariant& renumberMusic(bool dropCode13);

}  // namespace kiv::maintenance
