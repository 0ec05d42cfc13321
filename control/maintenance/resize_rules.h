// The size changes of the resize panel on one loaded music file (updateFile):
// note heads, slur thickness, staff sizes, symbol sizes and positions, page and
// bar numbers, lyrics and texts, and the lute placeholders "_00Z" set over or
// removed from placeholder notes. Pure: a table and the panel's choices in,
// the changed table and the counters out.
#pragma once

#include "common/music/item_table.h"
#include "common/music/variants.h"

#include <cstdint>
#include <string>

namespace kiv::maintenance {

// The tabs of tabResiz, in order.
enum ResizeTab : int { kNoteTab = 0, kSlurTab, kStaffTab, kSymbolTab, kNumberTab, kTextTab, kLuteTab };

// True for the heads of lute placeholder notes, 900 to 912 (both included).
bool is9xx(float value);

struct ResizeChoices {
    int tab = kLuteTab;
    // "Note (1)": the size field shows when a head box is checked.
    bool noteSizeShown = false;
    float noteSize = 1.1f;
    bool mini = false, small = false, black = false, half = false, whole = false, blackDiamond = false,
         whiteDiamond = false;
    // "Slur (5)"
    float slurThickness = 1;
    // "Staff (8)"
    bool staffResize = false;
    bool some = false;
    bool byInstrumentId = true;  // else by staff number [,increment]
    std::string staffSelection = "1";
    float staffSize = 1;
    // "Symbol (9)": on every run.
    bool symbolResize = false;
    float symbolNumber = 0, symbolSize = 1;
    bool symbolIntegerPar4 = false;
    // "Number (10)"
    bool pageNumbers = false, barNumbers = false;
    float pageNumberSize = 1.1f, pageNumberFont = 0, barNumberSize = 1, barNumberFont = 1;
    // "Text (16)"
    bool lyrics = false, text = false;
    float lyricsSize = 1;
    std::string textString;
    float textCurrent = 0, textNew = 0;
    // "Lute"
    bool placeholderSet = false, placeholderReset = false, descenders = false;
};

// The project values the rules compare with, as the panel read them from KIVPROJ.PRO.
struct ResizeProject {
    float lyricsSize = 0;
    std::string lyricsFont;
    std::string pageNumberFont, pageNumberSize, barNumberFont, barNumberSize;
};

struct ResizeCounters {
    std::int32_t mini = 0, small = 0, black = 0, half = 0, whole = 0, blackDiamond = 0, whiteDiamond = 0;
    std::int32_t slur = 0, staff = 0, lyricsText = 0, pageNumber = 0, symbolSize = 0, symbolPar4 = 0, barNumber = 0,
                 placeholder = 0;
    std::int32_t notes() const { return mini + small + black + half + whole + blackDiamond + whiteDiamond; }
};

// False when a placeholder did not fit the table (it is then full); the
// changes made before stay in the table.
bool updateFile(music::ItemTable& table, const ResizeChoices& choices, const ResizeProject& project,
                ResizeCounters& counters);

// The panel's reader and writer: the switchboard's, with Par12 of texts written
// as the table holds it (a placeholder carries 4).
const music::MusicVariant& resizeMusic();

}  // namespace kiv::maintenance
