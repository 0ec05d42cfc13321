/*
 * Turns the rows of a music item table into coloured boxes and labels, placed by horizontal
 * position and staff number. Each element starts as a copy of its family's model, takes the next
 * index in that family and is then moved, sized and coloured. The glyph and staff passes also
 * write defaults back into the table, which is why they take it as non-const. Computed bar numbers
 * are tied to their boxes by index: ShowBarNumbers stores it in the BarEntry, and entryOfBox and
 * numberBoxStatus use it to get from a box back to its entry.
 */
#include "control/bars/page_picture.h"

#include "common/music/bounded_value.h"
#include "common/music/rounding.h"
#include "common/vb_numbers.h"
#include "control/bars/bar_preparation.h"

#include <cstdio>

namespace kiv::bars {
namespace {

using music::Item;

constexpr int kMaxElements = 32767;
// Height of one staff's strip, and so of a barline that spans a single staff.
constexpr int kStrip = 255;

// A picture coordinate; a damaged value is held where the offsets added to it
// (a glyph's parts, a strip's height) still fit an int.
int whole(double v) { return music::wholeClamped(v, -kMaxElements * 1000, kMaxElements * 1000, 0); }

std::string general(float v) { return vbPlain(v, Precision::Single); }

// The model each family's elements are copies of.
Element model(Family family) {
    Element e;
    e.family = family;
    switch (family) {
        case Family::BarlinePiece: e.width = 15, e.height = kStrip; break;
        case Family::StaffLabel:
            e.left = 120, e.width = 720, e.height = 195, e.backColor = kWindowColor, e.foreColor = kButtonTextColor;
            e.text = "staff (instr)", e.toolTip = "Staff number (instrument id.).";
            break;
        case Family::StaffStrip: e.width = 315, e.height = kStrip, e.backColor = e.foreColor = kLightYellow; break;
        case Family::NumberBox:
            // The light grey background does more than decorate: numberBoxStatus takes a grey box
            // for a number found in the file. Code that adds a number box for another purpose has
            // to recolour it, as countLabel and ShowBarNumbers do.
            e.width = 315, e.height = 180, e.backColor = kLightGrey, e.fontName = "Arial", e.centred = true;
            e.toolTip = "Barline position shown in status line.";
            break;
        case Family::CueLabel:
            e.width = 315, e.height = 210, e.backColor = kWhite, e.foreColor = kMagenta, e.fontName = "Arial";
            e.bold = true, e.text = "cue", e.toolTip = "Cue instrument number.";
            break;
    }
    return e;
}

// A size the platform would refuse leaves the model's.
void setSize(Element& e, int width, int height) {
    // Zero is accepted, a negative size is not. Bracket 10 on one staff with close spacing asks
    // for 255 - 200 - 115 = -60 and so keeps the model's 255.
    if (width >= 0) e.width = width;
    if (height >= 0) e.height = height;
}

void piece(PagePicture& p, int left, int top, int height, int width = 15, int color = kBlack) {
    if (Element* e = p.add(Family::BarlinePiece)) {
        e->left = left, e->top = top;
        e->backColor = e->foreColor = color;
        setSize(*e, width, height);
    }
}

struct Glyph {
    PagePicture& p;
    // x and y are the left and top of the lowest staff's strip, h the full height, t0 and b0 the
    // top and bottom edges, n the number of staves and s the shortening. For y 2800, three staves
    // and spacing 600, h is 255 + 2 * 600 = 1455, t0 is 1600 and b0 is 3055.
    int x, y, h, t0, b0, n, s;
    std::int32_t spacing;
    void line(int dx, int width = 15, int color = kBlack) const { piece(p, x + dx, t0, h - s, width, color); }
    void dots(int dx) const {
        // Works upwards from the lowest staff, one pair of dots per staff, 70 and 180 below the
        // top of its strip. A staff count below 1 draws none.
        for (int j = 0; j < n; ++j) {
            piece(p, x + dx, y + 70 - j * spacing, 30);
            piece(p, x + dx, y + 180 - j * spacing, 30);
        }
    }
};

void drawBarline(PagePicture& p, Item& item, const PictureScale& scale) {
    auto& par = item.par;
    // Written to the table itself, so later readers of the row see 1 as well.
    if (par[4] == 0) par[4] = 1;
    const int x = scale.x(par[3]), y = scale.y(par[2]), s = scale.shortening();
    // An invisible barline gets one white piece on its own staff and returns here, so it gets no
    // P12 flag either.
    if (par[4] == -1) {
        piece(p, x, y, kStrip - s, 30, kWhite);
        return;
    }
    const int n = music::roundTo16Clamped(par[4]);
    // Computed in 64 bits because spacing times staves can exceed an int. The result is then held
    // to the range that whole() uses, which keeps the sums in the glyph below within an int.
    const std::int64_t tall = kStrip + static_cast<std::int64_t>(scale.staffSpacing) * (n - 1);
    const int h = static_cast<int>(std::clamp<std::int64_t>(tall, -kMaxElements * 1000LL, kMaxElements * 1000LL));
    Glyph g{p, x, y, h, y - h + kStrip, y + kStrip, n, s, scale.staffSpacing};
    float kind = par[5];
    // The comparisons are exact, so a kind outside 0 to 10, or one with a fraction, draws no line.
    // It still reaches the P12 flag below.
    if (kind == 0) {
        g.line(0);
    } else if (kind == 1) {
        g.line(0), g.line(-30);
    } else if (kind == 2) {
        g.line(-20, 30), g.line(-50);
    } else if (kind == 3) {
        g.line(-20, 30), g.line(-50), g.dots(-100);
    } else if (kind == 4) {
        g.line(-60, 30), g.line(-10), g.dots(30);
    } else if (kind == 5) {
        g.line(-20, 30), g.line(-50), g.line(30), g.dots(-100), g.dots(70);
    } else if (kind == 6) {
        g.line(-20, 30), g.line(-60, 30), g.dots(-100), g.dots(30);
    } else if (kind == 7) {
        g.line(0, 15, kPaleBlue);
    } else if (kind == 8) {
        g.line(-50, 30, kRed);
        // The block starts halfway up the line. With y 2800 and h 255 the integer division gives
        // 2800 - 127 + 255 = 2928.
        piece(p, x - 80, (y - h / 2) + kStrip - s / 2, 20, 30, kRed);
    } else if (kind == 9) {
        // The upright overshoots the staves by 50 at both ends. Since t0 + h equals b0, its lower
        // end is b0 + 50 - s, exactly where the bottom arm starts.
        piece(p, x - 50, g.t0 - 50, h + 100 - s, 30);
        piece(p, x - 50, g.t0 - 50, 30, 100);
        piece(p, x - 50, g.b0 + 50 - s, 30, 100);
    } else if (kind == 10) {
        // This bracket stays 100 inside both ends, so a single closely spaced staff leaves a
        // negative height and setSize keeps the model's.
        piece(p, x - 140, g.t0 + 100, h - 200 - s);
        piece(p, x - 140, g.t0 + 100, 15, 40);
        piece(p, x - 140, g.b0 - 100 - s, 15, 40);
    }
    if (par[12] != 0) {
        piece(p, x - 80, g.b0 - 150 - s, 60, 200, kRed);
        // Indexes count up from 1 within a family, so the count is also the index of the newest
        // piece.
        if (p.count(Family::BarlinePiece) > 0)
            if (Element* flag = p.find(Family::BarlinePiece, p.count(Family::BarlinePiece)))
                flag->toolTip = "Code14 Par12=" + general(par[12]);
    }
}

void countLabel(PagePicture& p, int left, int top, float bars) {
    if (Element* e = p.add(Family::NumberBox)) {
        e->left = left, e->top = top;
        e->text = general(bars);
        // White instead of the model's grey, so that numberBoxStatus does not take a rest count
        // for an existing bar number.
        e->backColor = kWhite, e->foreColor = kBlue;
    }
}

// The marker's height and width by the rest kind.
std::pair<int, int> markerSize(float kind) {
    if (kind == -2) return {40, 100};
    if (kind == -3) return {80, 100};
    if (kind == -4) return {20, 100};
    if (kind == -6) return {80, 50};
    if (kind == -7) return {120, 50};
    return {60, 60};
}

void drawRest(PagePicture& p, const Item& item, const PictureScale& scale) {
    const auto& par = item.par;
    const int x = scale.x(par[3]), y = scale.y(par[2]);
    if (par[5] == -5) {
        if (par[9] > par[3]) {
            // Runs from P3 to P9 at the 50 twips per unit that PictureScale::x uses: from 20 to 60
            // it is 2000 wide. An end at or before the start draws no bar, though the count may
            // still follow.
            piece(p, x - 40, y + 100, 40, whole(50.0 * (par[9] - par[3])), kBlue);
            if (Element* bar = p.find(Family::BarlinePiece, p.count(Family::BarlinePiece))) bar->enabled = false;
        }
        if (par[8] > 1) countLabel(p, scale.x((par[3] + par[9]) / 2) - 140, y - 160, par[8]);
        return;
    }
    if (isWholeRest(item)) {
        auto [height, width] = markerSize(par[5]);
        // A P9 above 0 replaces P3 as the place of the marker. Note that markerSize gives the
        // height first.
        piece(p, (par[9] > 0 ? scale.x(par[9]) : x) - 50, y + 80, height, width, kBlue);
        // Blue is the colour of rest pieces; barline glyphs are drawn in other colours. The tool
        // tip and the two hidden texts then hold the rest's P3, P2 and P13.
        if (Element* m = p.find(Family::BarlinePiece, p.count(Family::BarlinePiece)); m && m->backColor == kBlue) {
            m->pointer = kCrossPointer;
            m->toolTip = general(par[3]);
            m->staffText = general(par[2]);
            m->cueText = general(par[13]);
        }
    }
    if (par[5] <= -2 && par[8] > 1) countLabel(p, scale.x(par[9]) - 140, y - 160, par[8]);
}

void cueLabel(PagePicture& p, float hor, float staff, float cue, const PictureScale& scale) {
    if (Element* e = p.add(Family::CueLabel)) {
        e->left = scale.x(hor);
        e->top = scale.y(staff) + 230 - scale.shortening();
        // A cue of 0 gives an empty label, replacing the model's placeholder text.
        e->text = cue == 0 ? std::string() : general(cue);
        e->toolTip = general(hor);
        e->staffText = general(staff);
    }
}

void drawStaff(PagePicture& p, Item& staff, const std::vector<music::BarText>& texts, const PictureScale& scale,
               int panelHeight) {
    auto& par = staff.par;
    const int y = scale.y(par[2]);
    if (Element* label = p.add(Family::StaffLabel)) {
        label->top = y;
        // Below a spacing of 400 the label gets a smaller font and moves up by 50; the same limit
        // switches on the shortening of strips and lines.
        if (scale.staffSpacing < 400) label->fontSize = 8, label->fontName = "Arial", label->top = y - 50;
        label->toolTip.clear();
        label->text = general(par[2]) + " (" + general(par[9]) + ") ";
        for (const music::BarText& t : texts) {
            // A text counts for this staff when it has the same staff number, lies left of the
            // staff's start and begins with an underscore.
            if (static_cast<float>(t.staff) != par[2] || !(t.position < par[3]) || t.text.empty() || t.text[0] != '_')
                continue;
            // The label drops the first three characters, so "_00Violin" adds "Violin" and a text
            // of three or fewer adds nothing. The tool tip keeps the whole text.
            label->text += t.text.size() > 3 ? t.text.substr(3) : std::string();
            label->toolTip += t.text;
        }
        if (!label->toolTip.empty()) label->toolTip += " - Click this text to update instrument id (Code8 Par9).";
    }
    // Has to come before the strip, whose width is taken from P6. The value stays in the table.
    if (par[6] == 0) par[6] = 200;
    if (Element* strip = p.add(Family::StaffStrip)) {
        strip->left = scale.x(par[3]);
        // A staff from 10 to 200 is 50 * 190 = 9500 wide. An end before the start is negative and
        // leaves the model's 315.
        setSize(*strip, whole(50.0 * (par[6] - par[3])), kStrip);
        strip->top = y;
        if (scale.staffSpacing < 400) strip->height = kStrip - scale.shortening();
        // Uses the height after shortening and wants 1000 of room below the strip. Zero means none
        // found yet, so the first such staff in table order is kept.
        if (strip->top + strip->height + 1000 > panelHeight && p.firstHiddenStaff == 0)
            p.firstHiddenStaff = music::roundTo16Clamped(par[2]);
    }
}

bool shown(const Item& item, const PictureScale& scale) { return item.par[2] <= static_cast<float>(scale.topStaff); }

}  // namespace

Element* PagePicture::add(Family family) {
    int& counter = counters_[static_cast<std::size_t>(family)];
    // The limit also keeps every index within the 16-bit label of a BarEntry.
    if (counter >= kMaxElements) return nullptr;
    Element e = model(family);
    e.index = ++counter;
    elements_.push_back(std::move(e));
    // Points into the vector, so the next add may invalidate it. Callers finish with the element
    // first, or look it up again with find.
    return &elements_.back();
}

void PagePicture::clear() {
    // The page-number label, barsInFileText and firstHiddenStaff keep their values.
    elements_.clear();
    counters_.fill(0);
}

Element* PagePicture::find(Family family, int index) {
    for (Element& e : elements_)
        if (e.family == family && e.index == index) return &e;
    return nullptr;
}

int PictureScale::x(double position) const { return whole(1000 + 50 * position); }
// The top staff's strip starts at 1600 and lower staves follow downwards: staff 2 under top staff
// 4 at spacing 600 is at 2800. Multiplying as double avoids integer overflow before whole()
// clamps.
int PictureScale::y(double staff) const { return whole(1600 + (topStaff - staff) * static_cast<double>(staffSpacing)); }

std::int64_t pictureHeight(std::int32_t staffSpacing, int highestStaff) {
    return static_cast<std::int64_t>(staffSpacing) * highestStaff + 1600 + 1300;
}

void drawGlyphsAndStaves(PagePicture& picture, music::ItemTable& table, const std::vector<music::BarText>& texts,
                         const PictureScale& scale, int panelHeight) {
    for (Item& item : table.rows()) {
        if (!shown(item, scale)) continue;
        if (item.par[1] == music::kBarlineCode) drawBarline(picture, item, scale);
        if (item.par[1] == music::kRestCode) drawRest(picture, item, scale);
    }
    // A second loop, so that all glyphs and rest markers come before the cue labels, staff labels
    // and strips in the element list.
    for (Item& item : table.rows()) {
        if (!shown(item, scale)) continue;
        const auto& par = item.par;
        // A rest gets a cue label when P13 is set and P5 is -12, or when P5 is -2 or less and P4
        // lies outside -6 to 2.
        if (par[1] == music::kRestCode && par[13] != 0 &&
            (par[5] == -12 || (par[5] <= -2 && (par[4] > 2 || par[4] < -6))))
            cueLabel(picture, par[3], par[2], par[13], scale);
        if (par[1] == music::kStaffCode) drawStaff(picture, item, texts, scale, panelHeight);
    }
}

void drawNumbersAndCues(PagePicture& picture, const music::ItemTable& table, const music::NumberStyles& styles,
                        const std::vector<RestEntry>& rests, std::int16_t currentFile, const PictureScale& scale) {
    const float barSize = styleValue(styles.barNumberSize), barFont = styleValue(styles.barNumberFont);
    const float pageSize = styleValue(styles.pageNumberSize), pageFont = styleValue(styles.pageNumberFont);
    int barsInFile = 0;
    for (const Item& item : table.rows()) {
        const auto& par = item.par;
        if (par[1] != music::kNumberCode || !shown(item, scale)) continue;
        // Size and font must both equal the style exactly. The page-number test below is separate,
        // so an item that matches both styles serves as both.
        if (par[6] == barSize && par[7] == barFont) {
            if (Element* e = picture.add(Family::NumberBox)) {
                e->left = scale.x(par[3]) - 360;
                e->top = scale.y(par[2]) - 170;
                // Values above 999 become a letter counted from 1001, with 65 as the code of A:
                // 1003 gives 65 + 2, which is C.
                e->text = par[5] <= 999
                              ? general(par[5])
                              : std::string(1, static_cast<char>(65 + music::roundTo16Clamped(par[5] - 1001)));
                e->toolTip =
                    "Existing bar number" + general(par[5]) + " at horizontal position " + positionText(par[3]);
            }
            picture.barsInFileText = "Bar number in file (" + std::to_string(++barsInFile) + ")";
        }
        if (par[6] == pageSize && par[7] == pageFont) {
            // There is one label, so a later matching item overwrites an earlier one.
            PageNumberLabel& page = picture.pageNumber;
            page.visible = true;
            page.text = general(par[5]);
            page.left = scale.x(par[3]) - 100;
            page.top = par[4] > 0 ? 1240 : scale.y(par[2]) + 400;
            page.toolTip = "Page number. Horizontal position (p3)=" + general(par[3]) +
                           " - Vertical position (p4)=" + general(par[4]);
        }
    }
    for (const RestEntry& r : rests)
        if (r.file == currentFile && r.staff <= scale.topStaff) cueLabel(picture, r.hor, r.staff, r.cue, scale);
}

void ShowBarNumbers(PagePicture& picture, std::vector<BarEntry>& bars, std::int16_t currentFile,
                    const PictureScale& scale) {
    const std::int32_t S = scale.staffSpacing;
    for (BarEntry& e : bars) {
        if (e.file != currentFile || e.staff > scale.topStaff) continue;
        // The label records that the entry has a box, so showing the numbers again updates that
        // box. If the family is full the label stays kNone and the entry is skipped.
        if (e.label == kNone) {
            Element* box = picture.add(Family::NumberBox);
            if (!box) continue;
            e.label = static_cast<std::int16_t>(box->index);
        }
        Element* box = picture.find(Family::NumberBox, e.label);
        if (!box) continue;
        box->left = whole(e.hor * 50.0 + 1000);
        // An entry with a span is placed 170 above the highest staff of its system. Staff 3 with
        // span 2 under top staff 4 gives 0 * S + 1430.
        box->top = e.span == kNone ? (scale.topStaff - e.staff) * S + 1450
                                   : (scale.topStaff - e.staff - e.span + 1) * S + 1430;
        box->text = e.number == kNone ? "- -" : std::to_string(e.number);
        const std::string number = vbStr(e.number);
        // The order matters: uncounted wins over everything, and a system start wins over an end
        // or repeat. The up-arrow pointer marks the two cases whose tool tip offers a click.
        if (e.kind == kUncounted) {
            box->backColor = kPink, box->pointer = kUpArrowPointer;
            box->toolTip = "The preceding barline is NOT counted. Click to change.";
        } else if (e.kind == kSystemStart) {
            box->backColor = kLightGreen, box->pointer = kDefaultPointer;
            box->toolTip = number + ". This bar number cannot be changed for (un)counting.";
        } else if (e.end >= 1) {
            box->backColor = kLightGreen, box->pointer = kDefaultPointer;
            box->toolTip = number + ". Bar number for end/repeat cannot be changed for (un)counting.";
        } else {
            box->backColor = kLightGreen, box->pointer = kUpArrowPointer;
            box->toolTip = number + ". The preceding barline is counted. Click to change.";
        }
        box->foreColor = e.gen == -1 ? kRed : (e.gen == 1 ? kButtonTextColor : kWhite);
    }
}

std::optional<std::size_t> entryOfBox(const std::vector<BarEntry>& bars, std::int16_t currentFile, int index) {
    for (std::size_t i = 0; i < bars.size(); ++i)
        if (bars[i].file == currentFile && bars[i].label == index) return i;
    return std::nullopt;
}

std::optional<std::string> numberBoxStatus(const PagePicture& picture, const std::vector<BarEntry>& bars,
                                           std::int16_t currentFile, int index) {
    // Grey boxes are answered first, from their own tool tip, because no entry refers to them.
    for (const Element& e : picture.elements())
        if (e.family == Family::NumberBox && e.index == index && e.backColor == kLightGrey) return e.toolTip;
    auto i = entryOfBox(bars, currentFile, index);
    if (!i) return std::nullopt;
    return "Bottom of system is Staff" + vbStr(bars[*i].staff) + "    Horizontal position " +
           positionText(bars[*i].hor);
}

std::string positionText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    // The text has two decimals, so stripping zeros stops at the point at the latest: 100.00
    // becomes "100." and keeps the zeros of the whole part.
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    return text;
}

}  // namespace kiv::bars
