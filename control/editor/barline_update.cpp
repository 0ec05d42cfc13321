/*
 * Generates barlines for chosen instruments from those on the staves of a controlling instrument.
 * barLineUpdate reads the options from the panel and calls updateBarlines, which lets Generation
 * edit a copy of the rows and stores the result only if it fits the table's limit. For each
 * controlling staff the barlines in the band above it are replaced by copies of its own, and on
 * request new system barlines follow. The two valid functions check single entry boxes and share
 * no state with the generation.
 */
#include "barline_update.h"

#include "common/music/item_table.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"

#include <cmath>
#include <optional>

namespace kiv::editor {
namespace {

using kiv::music::kBarlineCode;
using kiv::music::kStaffCode;
using kiv::platform::kInformation;

using Rows = std::vector<music::Item>;

bool isStaff(const music::Item& i) { return i.par[1] == kStaffCode; }
bool isBarline(const music::Item& i) { return i.par[1] == kBarlineCode; }
bool isBrace(float type) { return type == 8.0f || type == 9.0f || type == 10.0f; }

music::Item barline(float staff, float position, float span, float type = 0) {
    music::Item b;
    b.par[1] = kBarlineCode;
    b.par[2] = staff;
    b.par[3] = position;
    b.par[4] = span;
    b.par[5] = type;
    return b;
}

// The edit on a copy of the rows, which may grow until the table's limit is passed.
class Generation {
public:
    // The rows are copied, but the options are held by reference and must outlive this object.
    Generation(const music::ItemTable& t, const BarlineOptions& o)
        : rows_(t.rows()),
          limit_(static_cast<std::size_t>(t.limit())),
          o_(o),
          ctrl_(static_cast<float>(vbVal(o.control))) {}

    // False when the table would overflow.
    bool run() {
        // -1 and 99 stand for "no staff found" and are tested after the loop.
        float highest = -1, lowest = 99;
        int carrying = 0;
        for (const music::Item& s : rows_) {
            if (!isStaff(s)) continue;
            if (s.par[2] > highest) highest = s.par[2];
            if (s.par[2] < lowest) lowest = s.par[2];
            if (s.par[9] == ctrl_) ++carrying;
        }
        // A page that cannot be worked on is no overflow: told records the reason and returns
        // true, and the rows stay unchanged.
        if (highest == -1 || lowest == 99) return told("No staves in this file");
        if (carrying == 0) return told("Control instrument " + o_.control + " not in this file");
        for (const music::Item& s : rows_)
            if (isStaff(s) && s.par[2] == lowest && s.par[9] != ctrl_)
                return told("Lowest staff is not the controlling instrument staff");
        highest_ = highest;
        // The loops go by index, not by reference, because append may move the rows to new
        // storage.
        const std::size_t staves = rows_.size();  // no staff item is added
        for (std::size_t c = 0; c < staves; ++c)
            if (controlling(c) && !copyBand(c)) return false;
        if (!o_.systemBarlines) return true;
        // Runs after all bands are done. copyBand gives every plain barline on a controlling staff
        // the span of row 2, and would do so to a new system barline as well.
        for (std::size_t c = 0; c < staves; ++c)
            if (controlling(c) && !systemBarline(c)) return false;
        return true;
    }

    Rows& rows() { return rows_; }
    std::vector<std::string>& lines() { return lines_; }
    std::int32_t changes() const { return changes_; }

private:
    bool told(std::string line) {
        lines_.push_back(std::move(line));
        return true;
    }
    bool controlling(std::size_t i) const { return isStaff(rows_[i]) && rows_[i].par[9] == ctrl_; }
    // The nearest controlling staff above s.
    std::optional<float> above(float s) const {
        std::optional<float> next;
        for (const music::Item& i : rows_)
            if (isStaff(i) && i.par[9] == ctrl_ && i.par[2] > s && (!next || i.par[2] < *next)) next = i.par[2];
        return next;
    }
    bool append(const music::Item& item) {
        // Deleted items keep their rows and so still count towards the limit.
        if (rows_.size() >= limit_) return false;
        rows_.push_back(item);
        ++changes_;
        return true;
    }
    void remove(music::Item& i) {
        i.par[1] = music::kDeletedCode;
        ++changes_;
    }

    bool copyBand(std::size_t c) {
        const float s = rows_[c].par[2];
        auto next = above(s);
        // The band ends just below the next controlling staff: with control staves 1 and 4 it
        // covers staves 2 and 3. The topmost control staff has the rest of the page up to the
        // highest staff.
        const float top = next ? *next - 1 : highest_;
        for (music::Item& b : rows_)
            if (isBarline(b) && b.par[2] >= s + 1 && b.par[2] <= top) remove(b);
        const std::size_t n = rows_.size();
        for (std::size_t k = 0; k < n; ++k) {
            if (!isBarline(rows_[k]) || rows_[k].par[2] != s) continue;
            // Without the accolades option, braces on the controlling staff keep their span and
            // are not copied.
            if (isBrace(rows_[k].par[5]) && !o_.accolades) continue;
            // Row 2 of the options holds the span for the controlling staff itself; rows 3 to 7
            // name the instruments that receive copies. The change is counted even if the span was
            // the same before.
            rows_[k].par[4] = static_cast<float>(vbVal(o_.up[2]));
            ++changes_;
            const float position = rows_[k].par[3], type = rows_[k].par[5];
            for (std::size_t r = 3; r <= 7; ++r)
                if (!o_.instrument[r].empty() && !copyToRow(r, s, top, position, type)) return false;
        }
        return true;
    }

    bool copyToRow(std::size_t r, float s, float top, float position, float type) {
        const float id = static_cast<float>(vbVal(o_.instrument[r]));
        const float span = static_cast<float>(vbVal(o_.up[r]));
        bool copied = false;
        // The count is fixed before the loop, so the barlines appended here are not visited.
        const std::size_t n = rows_.size();
        for (std::size_t m = 0; m < n; ++m) {
            const music::Item& staff = rows_[m];
            if (!isStaff(staff) || !(staff.par[2] > s && staff.par[2] <= top) || staff.par[9] != id) continue;
            // The new item is built from the staff before append runs; the reference must not be
            // used after it, since the rows may have moved.
            if (!append(barline(staff.par[2], position, span, type))) return false;
            copied = true;
        }
        // notFound_ counts over the whole run, so just the first instrument that is missing from a
        // band gets a line.
        if (!copied && ++notFound_ == 1)
            lines_.push_back(" Instrument " + o_.instrument[r] + " not found on this page");
        return true;
    }

    bool systemBarline(std::size_t c) {
        const float s = rows_[c].par[2], x = rows_[c].par[3];
        auto next = above(s);
        // Reaches up to the staff below the next control staff: from 1 with the next at 4 the span
        // is 3. The topmost one includes the highest staff: from 4 with highest 5 it is 5 - 4 + 1
        // = 2.
        const float span = next ? *next - s : highest_ - s + 1;
        int removed = 0;
        for (music::Item& b : rows_) {
            // An existing system barline is a type 0 barline on this staff less than 0.1 from the
            // staff's own position.
            if (!isBarline(b) || b.par[2] != s || b.par[5] != 0 || !(std::fabs(b.par[3] - x) < 0.1f)) continue;
            remove(b);
            ++removed;
        }
        if (removed > 1)
            lines_.push_back("Removed more than one system barline prior to generating a new one on staff" +
                             vbStr(s, Precision::Single));
        // Added even if there was no earlier one. Replacing one counts as two changes, the removal
        // and the addition.
        return append(barline(s, x, span));
    }

    Rows rows_;
    std::size_t limit_;
    const BarlineOptions& o_;
    float ctrl_;
    float highest_ = -1;
    std::int32_t changes_ = 0;
    int notFound_ = 0;
    std::vector<std::string> lines_;
};

FieldAnswer wholeNumberBox(const std::string& answer, double high, const char* substitute) {
    // Rounded before the range test, with halves to even: "2.5" is taken as 2 and "32.5" as 32.
    double v = roundHalfEven(vbVal(trimBlanks(upperCase(answer))));
    if (v < 0 || v > high) return {substitute, std::string("Value not in range. Assumed ") + substitute + "."};
    // Zero empties the box without a message. NaN also ends here, because it passes both range
    // comparisons above.
    if (v == 0 || std::isnan(v)) return {{}, std::nullopt};
    return {vbPlain(v), std::nullopt};
}

}  // namespace

BarlineOptions barlineOptions(forms::Form& f) {
    BarlineOptions o;
    o.control = f["txtEditBarInstr1"].text();
    // The boxes 2 to 7 are reached by index and keep that index in the arrays; the control
    // instrument has a box of its own.
    for (int k = 2; k <= 7; ++k) {
        o.instrument[static_cast<std::size_t>(k)] = f("txtEditBarInstr", k).text();
        o.up[static_cast<std::size_t>(k)] = f("txtEditBarUp", k).text();
    }
    o.systemBarlines = f["chkEditBarSystemBarlines"].value() == 1;
    o.accolades = f["chkEditBarAcc"].value() == 1;
    return o;
}

// Returns false only on overflow. The table and the counter are then untouched, and one line
// replaces the messages collected so far.
bool updateBarlines(music::ItemTable& t, const BarlineOptions& o, std::vector<std::string>& report, RunCounters& c) {
    Generation g(t, o);
    if (!g.run()) {
        report.push_back("  Not changed: the new barlines do not fit the item table.");
        return false;
    }
    if (g.changes() > 0) t.rows().assign(g.rows().begin(), g.rows().end());
    // Added to the running count, unlike the overlap removal, which resets it.
    c.fileChangeCount += g.changes();
    for (std::string& line : g.lines()) report.push_back(std::move(line));
    return true;
}

void barLineUpdate(EditPass& pass) {
    if (!updateBarlines(pass.table, barlineOptions(pass.panel), pass.report, pass.counters))
        platform::msgBox("MUS file too big to generate barlines:" + pass.currentFile, kInformation);
}

FieldAnswer validInstrument(const std::string& answer) { return wholeNumberBox(answer, 9999, "9999"); }
// A span outside 0 .. 32 falls back to 1: "40" gives "1" with the message "Value not in range.
// Assumed 1."
FieldAnswer validUp(const std::string& answer) { return wholeNumberBox(answer, 32, "1"); }

}  // namespace kiv::editor
