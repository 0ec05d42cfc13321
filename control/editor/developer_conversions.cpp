/*
 * Changes notes, beams and texts of an item table in place, one kind of conversion per public
 * function. Each function walks the rows, skips the items that fail its test, rewrites the rest
 * and adds to fileChangeCount, one of the things that make the run loop write the file again. No
 * row is added or removed, so the pointer that augmentationDots keeps into the table stays valid.
 */
#include "developer_conversions.h"

#include "common/music/font_prefix.h"
#include "common/vb_numbers.h"

#include <cmath>

namespace kiv::editor {
namespace {

bool digits(std::string_view t) { return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos; }

// |whole part of Par5| without its hundreds: the voice and the kind of the note.
double voiceValue(float par5) { return std::fmod(std::fabs(std::floor(static_cast<double>(par5))), 100.0); }

// Par9 as four digits ("10" is "0010"): the second and third are "01" for a dot.
bool dotted(float par9) {
    std::string s = vbPlain(par9, Precision::Single);
    while (s.size() < 4) s.insert(0, "0");
    // Adding 100 to Par9 also ends the match: 10 is read as "0010" with "01" in the middle, 110 as
    // "0110" with "11", so a second run leaves the note alone.
    return s.substr(s.size() - 4, 4).substr(1, 2) == "01";
}

// Takes dotted notes whose rounded height is odd. Voice values from 20 up get the 100 at once;
// those below 10 get it when a note of 20 or more at the same place on the staff stands higher; 10
// to 19 stay as they are.
void augmentationDots(music::ItemTable& t, RunCounters& c) {
    auto& rows = t.rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto& p = rows[i].par;
        double height = roundHalfEven(std::fabs(p[4]));
        if (p[1] != music::kNoteCode || !std::isfinite(height) || std::fmod(height, 2.0) == 0 || !dotted(p[9]))
            continue;
        double v = voiceValue(p[5]);
        if (v >= 20) {
            p[9] += 100;
            ++c.fileChangeCount;
        }
        if (!(v < 10)) continue;
        const music::Item* upper = nullptr;
        // There is no break, so of several matching notes the last one in the table decides.
        for (std::size_t j = 0; j < rows.size(); ++j)
            if (j != i && rows[j].par[1] == music::kNoteCode && rows[j].par[2] == p[2] &&
                std::fabs(rows[j].par[3] - p[3]) < 0.01f && voiceValue(rows[j].par[5]) >= 20)
                upper = &rows[j];
        if (!upper) continue;
        double w = roundHalfEven(upper->par[4]);
        // Takes one hundred off towards zero: 105 is compared as 5, -103 as -3.
        if (std::fabs(w) >= 100) w += w > 0 ? -100 : 100;
        if (w > p[4]) {
            p[9] += 100;
            ++c.fileChangeCount;
        }
    }
}

bool whole(float v) { return v == std::trunc(v); }

}  // namespace

// Keeps the last prefix met in cur and puts it back after each group: "_00 12345 x" becomes "_00
// _4712345_00 x". A restored prefix at the very end would govern no text and is cut off.
std::string font47Groups(std::string_view t, int& groups) {
    std::string cur, out;
    groups = 0;
    for (std::size_t at = 0; at < t.size();) {
        std::string_view rest = t.substr(at);
        if (rest.size() > 2 && music::prefixAt(rest, 0)) cur = rest.substr(0, 3);
        std::size_t group = rest.size() <= 4 ? 0 : digits(rest.substr(0, 5)) ? 5 : digits(rest.substr(0, 4)) ? 4 : 0;
        if (group == 0) {
            out += t[at++];
            continue;
        }
        out += "_47";
        out += rest.substr(0, group);
        out += cur;
        at += group;
        ++groups;
    }
    if (groups > 0 && out.size() > 2 && music::prefixAt(out, out.size() - 3)) out.resize(out.size() - 3);
    return out;
}

void updateFileAugDots(music::ItemTable& t, AugDotsMode mode, RunCounters& c) {
    if (mode == AugDotsMode::Aug) return augmentationDots(t, c);
    for (music::Item& item : t.rows()) {
        // Texts that already name font 47 are left out, so a repeated run does not wrap their
        // digits again.
        if (item.par[1] != music::kTextCode || item.text.find("_47") != std::string::npos) continue;
        int groups = 0;
        std::string out = font47Groups(item.text, groups);
        if (groups == 0) continue;
        item.text = std::move(out);
        ++c.fileChangeCount;
    }
}

void updateFileBeamEnds(music::ItemTable& t, RunCounters& c) {
    for (music::Item& b : t.rows()) {
        if (b.par[1] != music::kBeamCode) continue;
        for (int k : {4, 5}) {
            float& v = b.par[static_cast<std::size_t>(k)];
            if (whole(v)) continue;
            // Cuts towards zero, 3.7 to 3 and -1.5 to -1; each changed end counts as one change.
            v = std::trunc(v);
            ++c.fileChangeCount;
        }
    }
}

void updateFile16to10(music::ItemTable& t, RunCounters& c) {
    for (music::Item& item : t.rows()) {
        auto& p = item.par;
        const std::string& s = item.text;
        if (p[1] != music::kTextCode || !(s.starts_with("_00") || s.starts_with("_05")) || s.size() != 4 ||
            !digits(s.substr(3)))
            continue;
        if (!whole(p[4])) p[4] = std::trunc(p[4]);
        // An odd height goes one step towards zero: 7.5 is cut to 7 and becomes 6, -3 becomes -2.
        if (std::fmod(p[4], 2.0f) != 0) p[4] += p[4] < 0 ? 1.0f : -1.0f;
        for (std::size_t k = 7; k <= 20; ++k) p[k] = 0;
        p[1] = 10;
        p[5] = static_cast<float>(s[3] - '0');
        p[6] = 0.8f;
        ++c.fileChangeCount;
    }
}

void updateFileTextAccent(music::ItemTable& t, RunCounters& c) {
    for (music::Item& item : t.rows()) {
        if (item.par[1] != music::kTextCode || item.text.size() < 10 || item.text.substr(3, 7) != "LECCION") continue;
        // The new text no longer has the plain word after its prefix, so it is not matched again.
        item.text = "_00LECCI<<ON";
        ++c.fileChangeCount;
    }
}

}  // namespace kiv::editor
