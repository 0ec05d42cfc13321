/*
 * Moves bracket lines to the notes nearest their ends on the same staff. RVB reads the panel into
 * BracketOptions, alignBrackets picks the lines that are brackets, and align changes each in place
 * according to which of Par11 and Par12 is set. Brackets that cannot be placed stay as they were.
 * Apart from that, one table of field rules supplies the prompts and checks for the panel's entry
 * fields.
 */
#include "vocal_brackets.h"

#include "common/vb_numbers.h"
#include "platform/forms/application.h"

#include <cmath>

namespace kiv::editor {
namespace {

// The note of the staff closest to x: the first of equal distances, none 999 or more away.
const music::Item* closestNote(const music::ItemTable& t, float staff, float x) {
    // The result points into the table's rows, so it may be used only as long as no row is added
    // or removed. It stays null when no note is near enough.
    const music::Item* best = nullptr;
    float distance = 999;
    for (const music::Item& n : t.rows()) {
        if (n.par[1] != music::kNoteCode || n.par[2] != staff) continue;
        float d = std::fabs(n.par[3] - x);
        if (d < distance) distance = d, best = &n;
    }
    return best;
}

// Par9 of 10, 20, 30, ... (after rounding) is an augmentation dot: the right end goes further right.
void processAugmentation(music::Item& bracket, const music::Item& note, const BracketOptions& o) {
    double v = roundHalfEven(note.par[9]);
    // Brings 20, 30 and so on to 10: 20 leaves 0, which is turned into 10, while 25 leaves 5 and
    // is no dot. The step applies only above 10, so a Par9 of 0 is not taken for a dot.
    if (v > 10) {
        v = std::fmod(v, 10);
        if (v == 0) v = 10;
    }
    if (v == 10) bracket.par[6] = static_cast<float>(bracket.par[6] + o.dotCorrection);
}

// Adds in double and rounds to the item's float once, at the end.
float sum(double a, double b) { return static_cast<float>(a + b); }

// False when the bracket is left as it was.
bool align(const music::ItemTable& t, music::Item& b, const BracketOptions& o, std::vector<std::string>& report) {
    auto& p = b.par;
    const float h = static_cast<float>(o.height);
    // Half bracket on the left. With a note at 50, offset -2 and width 1 it runs from 48 to 49.
    if (p[11] < 0 && p[12] == 0) {
        const music::Item* n = closestNote(t, p[2], p[3]);
        if (!n) return false;
        p[3] = sum(n->par[3], o.halfOffsetLeft);
        p[6] = sum(p[3], o.width);
        p[11] = h;
        return true;
    }
    if (p[11] == 0 && p[12] < 0) {
        const music::Item* n = closestNote(t, p[2], p[3]);
        if (!n) return false;
        // The offset places the right end, so the width is taken off for the start: a note at 50
        // with offset 4 and width 1 gives 53 to 54. The dot correction follows, as it adds to the
        // finished Par6; 0.6 makes it 54.6.
        p[3] = sum(n->par[3] + o.halfOffsetRite, -o.width);
        p[6] = sum(p[3], o.width);
        p[12] = h;
        processAugmentation(b, *n, o);
        return true;
    }
    // Both notes are looked up before Par3 and Par6 are overwritten, since the old ends decide
    // which notes belong to the bracket.
    const music::Item* first = closestNote(t, p[2], p[3]);
    const music::Item* last = closestNote(t, p[2], p[6]);
    if (!first || !last) return false;
    // Equal pointers mean the same row. Such a bracket is reported with its old position and not
    // changed.
    if (first == last) {
        report.push_back("        Whole bracket on single note not aligned. Staff/pos=" +
                         vbPlain(p[2], Precision::Single) + "/" + vbPlain(p[3], Precision::Single));
        return false;
    }
    p[3] = sum(first->par[3], o.wholeOffsetLeft);
    p[6] = sum(last->par[3], o.wholeOffsetRite);
    p[11] = h;
    p[12] = h;
    processAugmentation(b, *last, o);
    return true;
}

struct FieldRule {
    std::string_view field, prompt, initial;
    int sign;  // +1: must be > 0; -1: must be < 0; 0: any number
};
// The initial values are text because they go back into the field exactly as written here, "-.5"
// included.
constexpr std::array<FieldRule, 8> kFields{{
    {"txtRVBheightLine", "Height of line item (Par4, Par5) (must be >0)", "14.0", 1},
    {"txtRVBwidth", "Single bracket width (must be >0)", "1.0", 1},
    {"txtRVBheight", "Height of line (Par11, Par12) (must be <0)", "-1.0", -1},
    {"txtRVBhalfOffsetLeft", "Offset of half bracket to left of note (counted from note's Par3)", "-2.0", 0},
    {"txtRVBhalfOffsetRite", "Offset of half bracket to right of note (counted from note's Par3)", "4.0", 0},
    {"txtRVBwholeOffsetLeft", "Offset of whole bracket to left of note (counted from note's Par3)", "-.5", 0},
    {"txtRVBwholeOffsetRite", "Offset of whole bracket to right of note (counted from note's Par3)", "2.5", 0},
    {"txtRVBdotCorr", "Correction for augmentation dot", "0.6", 0},
}};

const FieldRule* ruleOf(std::string_view field) {
    for (const FieldRule& r : kFields)
        if (r.field == field) return &r;
    return nullptr;
}

}  // namespace

BracketOptions bracketOptions(forms::Form& f) {
    auto v = [&f](const char* c) { return vbVal(f[c].text()); };
    BracketOptions o;
    // Narrowed to float so that it can equal a line's Par4 exactly in alignBrackets.
    o.heightLine = static_cast<float>(v("txtRVBheightLine"));
    o.height = v("txtRVBheight");
    o.dotCorrection = v("txtRVBdotCorr");
    o.width = v("txtRVBwidth");
    o.halfOffsetLeft = v("txtRVBhalfOffsetLeft");
    o.halfOffsetRite = v("txtRVBhalfOffsetRite");
    o.wholeOffsetLeft = v("txtRVBwholeOffsetLeft");
    o.wholeOffsetRite = v("txtRVBwholeOffsetRite");
    return o;
}

int alignBrackets(music::ItemTable& t, const BracketOptions& o, std::vector<std::string>& report, RunCounters& c) {
    int count = 0;
    // Aligning changes rows in place and adds none, so the count holds for the whole loop. Rows
    // are numbered from 1.
    const int n = t.count();
    for (int i = 1; i <= n; ++i) {
        music::Item& b = t.row(i);
        const auto& p = b.par;
        // A bracket is a level line (Par4 equal to Par5) at exactly the given height, with Par11
        // or Par12 below zero. align relies on at least one of them being negative.
        if (p[1] != music::kLineCode || p[4] != p[5] || p[4] != o.heightLine || !(p[11] < 0 || p[12] < 0)) continue;
        if (!align(t, b, o, report)) continue;
        ++count;
        ++c.fileChangeCount;
    }
    return count;
}

void RVB(EditPass& pass) {
    pass.panel["lblEditAct"].setCaption("Updating");
    // Lets the form handle its waiting events, so the new caption can show before the table is
    // worked through.
    forms::doEvents();
    int count = alignBrackets(pass.table, bracketOptions(pass.panel), pass.report, pass.counters);
    pass.report.push_back("        Alignments applied:" + vbStr(count));
}

std::string_view bracketFieldPrompt(std::string_view field) {
    const FieldRule* r = ruleOf(field);
    // The view points to constant text and stays valid; an unknown field gives an empty one.
    return r ? r->prompt : std::string_view{};
}

FieldAnswer bracketFieldAnswer(std::string_view field, const std::string& answer) {
    const FieldRule* r = ruleOf(field);
    // A field without a rule is accepted as typed, with no message.
    if (!r) return {answer, std::nullopt};
    std::string initial(r->initial);
    if (!isNumericText(answer)) return {initial, "Value not numeric. Assumed " + initial};
    double v = vbVal(answer);
    // Zero fails both sign rules: "0" as the width gives back "1.0" with a message. Offsets have
    // sign 0 and take any number.
    if (r->sign > 0 && v <= 0) return {initial, "Value not >0. Assumed " + initial};
    if (r->sign < 0 && v >= 0) return {initial, "Value not <0. Assumed " + initial};
    return {answer, std::nullopt};
}

}  // namespace kiv::editor
