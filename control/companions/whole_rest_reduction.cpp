/*
 * Turns the records of extracted parts into a table of whole rests, barlines and signatures, and
 * applies that table to the music files. Data passes through four stages: reductionTable filters
 * and sorts, markRuns sets marks, addUpRuns shifts bar counts onto the last rest of a run, and
 * rewriteExtracts has processExtract change the items file by file. The stages share the table and
 * must run in that order, since each reads what the one before left in kind, bars and mark. Table
 * entries and file items are joined by path and horizontal position, not by index.
 */
#include "control/companions/whole_rest_reduction.h"

#include "common/music/item_table.h"
#include "common/music/music_messages.h"
#include "common/music/music_reader.h"
#include "common/music/music_writer.h"
#include "common/music/variants.h"
#include "common/vb_numbers.h"

#include <algorithm>
#include <cmath>

namespace kiv::companions {
namespace {

using kiv::music::kBarlineCode;
using kiv::music::kClefCode;
using kiv::music::kKeySignatureCode;
using kiv::music::kRestCode;
using kiv::music::kTextCode;
using kiv::music::kTimeSignatureCode;

// Positions from the work file and from the music file may differ slightly, so 30 and 30.005 count
// as the same place; a difference of 0.01 or more does not.
bool near(float a, float b) { return std::fabs(a - b) < 0.01f; }

// Kind is not compared, so the stable sort keeps entries at one position in their earlier order.
void sortTable(std::vector<ReductionEntry>& t) {
    std::stable_sort(t.begin(), t.end(), [](const ReductionEntry& a, const ReductionEntry& b) {
        if (a.record.path != b.record.path) return a.record.path < b.record.path;
        if (a.record.staff != b.record.staff) return a.record.staff < b.record.staff;
        return a.record.position < b.record.position;
    });
}

// Kind 0 marks a dropped entry. The filter loops just zero the kind and leave the erasing to this
// call, so their indexes and references stay valid while they run.
void contract(std::vector<ReductionEntry>& t) {
    std::erase_if(t, [](const ReductionEntry& e) { return e.record.kind == 0; });
}

bool isSignature(std::int16_t kind) {
    return kind == kClefCode || kind == kKeySignatureCode || kind == kTimeSignatureCode;
}

// Whether `later` repeats the clef or signature `first`.
bool repeats(const WorkRecord& first, const WorkRecord& later) {
    if (first.kind == kClefCode) return later.value == first.value;
    return later.bars == first.bars && later.value == first.value;
}

bool isPlainBarline(const ReductionEntry& e) { return e.record.kind == kBarlineCode && e.record.value == 0; }

// The bar panel's reader and writer, writing Par12 of text items as read.
const music::MusicVariant& reductionMusic() {
    // Built once, on the first call. The row is a copy, so the two changed settings stay out of
    // barPanelMusic() itself.
    static const music::MusicVariant row = [] {
        music::MusicVariant v = music::barPanelMusic();
        v.writer.encode.setPar12 = false;
        v.writer.openFailed.text = "Open of output MUS file failed. Hit OK to terminate.";
        return v;
    }();
    return row;
}

// A rest that has already passed its bars on has 0 here and can't give or take any more.
bool isRunRest(const ReductionEntry& e) { return e.record.kind == kRestCode && e.record.bars != 0 && e.mark == 1; }

}  // namespace

std::vector<ReductionEntry> reductionTable(const std::vector<WorkRecord>& records, int stavesPerPart) {
    std::vector<ReductionEntry> t;
    for (WorkRecord r : records) {
        // Normalising comes before the duplicate test, so two rests that differ only in bars 0 and
        // 1 become one entry. A rest with -1 turns into a barline with bars 0, which the next
        // check drops.
        if (r.kind == kRestCode && r.bars == 0) r.bars = 1;
        if (r.kind == kRestCode && r.bars == -1) r.kind = kBarlineCode, r.bars = 0;
        if (r.kind == kBarlineCode && r.bars == 0) continue;
        if (std::any_of(t.begin(), t.end(), [&](const ReductionEntry& e) { return e.record == r; })) continue;
        t.push_back({r, 0});
    }
    sortTable(t);
    // With one staff the count below stays 0 and equals S - 1, so the rest is kept without a
    // partner.
    const int S = std::max(stavesPerPart, 1);
    for (ReductionEntry& e : t) {
        if (e.record.kind != kRestCode || e.record.staff != 1) continue;
        int count = 0;
        for (int s = 2; s <= S; ++s)
            for (const ReductionEntry& k : t)
                if (k.record.kind == kRestCode && k.record.path == e.record.path && k.record.staff == s &&
                    near(e.record.position, k.record.position))
                    ++count;
        if (count > S - 1) platform::showAndEnd({"Programming error WRR", music::kCritical});
        if (count < S - 1) e.record.kind = 0;
    }
    contract(t);
    // The staff-1 rest now stands for the whole bar, so its partners on the other staves can go.
    // This has to follow the staff check, which counts them.
    for (ReductionEntry& e : t)
        if (e.record.kind == kRestCode && e.record.staff != 1) e.record.kind = 0;
    contract(t);
    // On staff 1 a signature sorts by position among the rests and barlines, where it can end a
    // run.
    for (ReductionEntry& e : t)
        if (isSignature(e.record.kind) && e.record.staff != 1) e.record.staff = 1;
    sortTable(t);
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i + 1 < t.size(); ++i) {
            // A signature given on two staves now appears as two neighbours; the second is zeroed
            // whatever its value.
            if (isSignature(t[i].record.kind) && t[i + 1].record.kind == t[i].record.kind) {
                t[i + 1].record.kind = 0;
                sortTable(t);
                changed = true;
                break;
            }
        }
    }
    contract(t);
    // Compares exactly, without the tolerance of near().
    auto restAt = [&](float position) {
        return std::any_of(t.begin(), t.end(), [&](const ReductionEntry& e) {
            return e.record.kind == kRestCode && e.record.position == position;
        });
    };
    for (ReductionEntry& e : t)
        if (e.record.kind == kTextCode && !restAt(e.record.position)) e.record.kind = 0;
    contract(t);
    // Text positions are collected first because a bar with a text must lose its rest before the
    // texts themselves are dropped. With its rest gone, the bar can't join a run.
    std::vector<float> texts;
    for (const ReductionEntry& e : t)
        if (e.record.kind == kTextCode) texts.push_back(e.record.position);
    for (ReductionEntry& e : t)
        if (e.record.kind == kRestCode && std::find(texts.begin(), texts.end(), e.record.position) != texts.end())
            e.record.kind = 0;
    for (ReductionEntry& e : t)
        if (e.record.kind == kTextCode) e.record.kind = 0;
    contract(t);
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!isSignature(t[i].record.kind)) continue;
        for (std::size_t j = i + 1; j < t.size(); ++j) {
            if (t[j].record.kind != t[i].record.kind) continue;
            // A differing signature of the same kind ends the scan: of 4/4, 4/4, 3/4, 4/4 the
            // second is dropped, while the last stays because 3/4 was in force before it.
            if (!repeats(t[i].record, t[j].record)) break;
            t[j].record.kind = 0;
        }
    }
    contract(t);
    return t;
}

Runs markRuns(std::vector<ReductionEntry>& t) {
    Runs runs;
    std::size_t i = 0;
    while (i < t.size()) {
        if (t[i].record.kind != kRestCode) {
            ++i;
            continue;
        }
        // Counts plain barlines since the last rest. One barline between two rests continues the
        // run; a second one means a bar without a usable rest and ends it.
        int s = 0;
        std::size_t j = i + 1;
        for (; j < t.size(); ++j) {
            ReductionEntry& e = t[j];
            if (e.record.path != t[i].record.path) break;  // a run ends with its file
            if (isPlainBarline(e)) {
                if (++s == 2) break;
            } else if (e.record.kind == kRestCode) {
                e.mark = 1;
                ++runs.markedRests;
                // The first rest is marked once a second is found, so a lone whole rest forms no
                // run.
                if (t[i].mark == 0) {
                    t[i].mark = 1;
                    ++runs.markedRests;
                    ++runs.runs;
                }
                --s;
            } else {
                // A signature or a barline with a nonzero value ends the run. The outer loop
                // resumes at this entry.
                break;
            }
        }
        if (j >= t.size()) break;
        i = j;
    }
    return runs;
}

void addUpRuns(std::vector<ReductionEntry>& t) {
    // Going left to right carries the sum along: bars 1, 1, 1 become 0, 2, 1 and then 0, 0, 3.
    // Writing i + 2 on the left avoids unsigned underflow with a short table.
    for (std::size_t i = 0; i + 2 < t.size(); ++i) {
        ReductionEntry &a = t[i], &bar = t[i + 1], &b = t[i + 2];
        if (!isRunRest(a) || !isPlainBarline(bar) || !isRunRest(b)) continue;
        if (a.record.path != b.record.path) continue;
        b.record.bars += a.record.bars;
        a.record.bars = 0;
        a.mark = 0;
        bar.mark = 1;
    }
}

// Staff is not compared, so rests and barlines on other staves at the same position follow the
// staff-1 entry.
int processExtract(music::ItemTable& items, const std::string& path, const std::vector<ReductionEntry>& table,
                   const ReductionOptions& options) {
    int numbered = 0;
    for (music::Item& item : items.rows()) {
        auto& p = item.par;
        if (p[1] == music::kRestCode && p[5] == -2) {
            bool drop = false;
            for (const ReductionEntry& e : table) {
                if (e.record.path != path || e.record.kind != kRestCode || !near(p[3], e.record.position)) continue;
                if (e.record.bars == 0) {
                    drop = true;
                    continue;
                }
                p[8] = e.record.bars;
                ++numbered;
                if (e.record.bars == 1 && !options.oneOverSingleRest) p[8] = 0;
                // A rest of several bars takes the long form, -5. The European form starts from
                // that -5, so it has no effect without longRests; 4 bars give -(4 + 10) = -14, and
                // 19 is the highest count it covers.
                if (e.record.bars != 1 && options.longRests) {
                    p[5] = -5;
                    p[9] = -1;
                    if (p[3] > 100) p[3] -= 7;
                }
                if (options.european && p[5] == -5 && p[8] > 1 && p[8] < 20) {
                    p[5] = -(p[8] + 10);
                    p[6] = 0.5f;
                }
            }
            if (drop) p[1] = music::kDeletedCode;
        } else if (p[1] == music::kBarlineCode) {
            for (const ReductionEntry& e : table)
                if (e.record.path == path && e.record.kind == kBarlineCode && e.mark == 1 &&
                    near(p[3], e.record.position))
                    p[1] = music::kDeletedCode;
        }
    }
    return numbered;
}

RewriteOutcome rewriteExtracts(const std::vector<ReductionEntry>& table, const ReductionOptions& options,
                               const std::function<void(int, const std::string&)>& progress) {
    RewriteOutcome outcome;
    music::MusicReader reader(reductionMusic().reader);
    music::ItemTable items(reductionMusic().reader.itemLimit);
    std::vector<std::string> done;
    const int count = static_cast<int>(table.size());
    for (int i = 0; i < count; ++i) {
        const std::string& path = table[static_cast<std::size_t>(i)].record.path;
        // Reported per table entry, before the check for files already done, so the share still
        // reaches 100 when many entries name one file.
        if (progress) progress(static_cast<int>(percentOf(i + 1, count)), path);
        if (std::find(done.begin(), done.end(), path) != done.end()) continue;
        done.push_back(path);
        music::ReadStatus status = music::loadMusFile(reader, path, items);
        // Skipping here, before the write, keeps a partly read file unchanged. One that can't be
        // opened is passed over without being listed.
        if (status != music::ReadStatus::End) {
            if (reader.error() != music::WalkError::CannotOpen) outcome.leftAlone.push_back(path);
            continue;
        }
        outcome.numbered += processExtract(items, path, table, options);
        music::writeFile(path, items, reader.trailer(), reductionMusic());
    }
    return outcome;
}

}  // namespace kiv::companions
