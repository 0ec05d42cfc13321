// The schematic picture of one page: staff strips with their labels, barline
// glyphs, rest markers, existing and computed bar numbers, the page number and
// cue references, as elements placed in twips. The panel shows the elements and
// routes clicks on them by family and index.
#pragma once

#include "common/music/item_table.h"
#include "common/music/load_mus_table.h"
#include "control/bars/bar_state.h"
#include "platform/forms/palette.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kiv::bars {

// The element families, each copies of one model of the panel.
enum class Family { BarlinePiece, StaffLabel, StaffStrip, NumberBox, CueLabel };
inline constexpr int kFamilies = 5;

using kiv::forms::kBlack;
using kiv::forms::kBlue;
using kiv::forms::kLightBlue;
using kiv::forms::kLightGreen;
using kiv::forms::kLightGrey;
using kiv::forms::kLightYellow;
using kiv::forms::kMagenta;
using kiv::forms::kPaleBlue;
using kiv::forms::kPink;
using kiv::forms::kRed;
using kiv::forms::kWhite;
// The system's colours: window background and button text.
inline constexpr int kWindowColor = -2, kButtonTextColor = -3;
enum Pointer { kDefaultPointer = 0, kCrossPointer = 2, kUpArrowPointer = 10 };

struct Element {
    Family family = Family::BarlinePiece;
    int index = 0;  // from 1 within its family
    int left = 0, top = 0, width = 0, height = 0;
    int backColor = kBlack, foreColor = kBlack;
    std::string text, toolTip;
    std::string staffText, cueText;  // hidden texts
    int pointer = kDefaultPointer;
    bool enabled = true;
    std::string fontName;
    double fontSize = 0;  // 0: the panel's font
    bool bold = false;
    bool centred = false;
};

// The page-number label: one, shown when the page has a page number.
struct PageNumberLabel {
    bool visible = false;
    int left = 0, top = 0;
    std::string text, toolTip;
};

class PagePicture {
public:
    // A new element of the family with its model's properties, or none when the
    // family holds 32767 elements.
    Element* add(Family family);
    // Removes every element; the counters start again.
    void clear();

    const std::vector<Element>& elements() const { return elements_; }
    Element* find(Family family, int index);
    int count(Family family) const { return counters_[static_cast<std::size_t>(family)]; }

    PageNumberLabel pageNumber;
    std::string barsInFileText = "Bar number in file (0)";
    int firstHiddenStaff = 0;  // 0: every strip fits

private:
    std::vector<Element> elements_;
    std::array<int, kFamilies> counters_{};
};

// Where things are: x of a horizontal position, y of the top of a staff's strip.
struct PictureScale {
    int topStaff = 0;
    std::int32_t staffSpacing = 600;
    int x(double position) const;
    int y(double staff) const;
    int shortening() const { return staffSpacing < 400 ? 115 : 0; }
};

// The panel height the page asks for: staff spacing × highest staff + 2900.
std::int64_t pictureHeight(std::int32_t staffSpacing, int highestStaff);

// Passes 1 and 2: barline glyphs and rest markers, then cue labels of rests and
// the staff labels and strips (`panelHeight` decides which strips do not fit).
// Sets P4 := 1 on barlines with P4 0 and P6 := 200 on staff items with P6 0.
void drawGlyphsAndStaves(PagePicture& picture, music::ItemTable& table, const std::vector<music::BarText>& texts,
                         const PictureScale& scale, int panelHeight);

// Passes 3 and 4: existing bar numbers and the page number, then the cue labels
// of the whole-rest table's entries of `currentFile`.
void drawNumbersAndCues(PagePicture& picture, const music::ItemTable& table, const music::NumberStyles& styles,
                        const std::vector<RestEntry>& rests, std::int16_t currentFile, const PictureScale& scale);

// The number boxes of the computed bar numbers of `currentFile`: created once
// per entry (the index kept in its label), then placed, filled and coloured.
void ShowBarNumbers(PagePicture& picture, std::vector<BarEntry>& bars, std::int16_t currentFile,
                    const PictureScale& scale);

// The entry (from 0) whose number box is `index`; none for a box of another kind.
std::optional<std::size_t> entryOfBox(const std::vector<BarEntry>& bars, std::int16_t currentFile, int index);

// The status-bar text for a number box: its tool tip for a number found in the
// file, else the position of its barline; none when no entry has the box.
std::optional<std::string> numberBoxStatus(const PagePicture& picture, const std::vector<BarEntry>& bars,
                                           std::int16_t currentFile, int index);

// "##0.##": at most two decimals, at least one digit before the point, the point always.
std::string positionText(double value);

}  // namespace kiv::bars
