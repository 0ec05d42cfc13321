/*
 * Reads the panel into one PassOptions, walks the item table once with it and writes the outcome
 * back to the panel. updateFile drives this, except on the General tab, which it hands over whole.
 * itemPass picks the edit by the item's code and the selected tab; the edits change items in place
 * and raise their own counter together with the file's. Staves to remove are gathered on the way
 * and removed after the walk. A full table or a user's stop ends the walk early, and edits made
 * until then stay in the table.
 */
#include "item_pass.h"

#include "general_edit.h"

#include "common/file_paths.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"

#include <cmath>

namespace kiv::editor {
namespace {

using Clef = PassOptions::Clef;
using kiv::platform::kInformation;

// Halves go to the even neighbour: 2.5 becomes 2 and -3.5 becomes -4.
float rounded(float v) { return static_cast<float>(roundHalfEven(v)); }

// A staff item of the clef's staff whose instrument is the key instrument ("ALL": any).
bool staffOf(const music::Item& staff, const music::Item& clef, const PassOptions& o) {
    if (staff.par[1] != music::kStaffCode || staff.par[2] != clef.par[2]) return false;
    return o.keyInstrument == "ALL" || staff.par[9] == static_cast<float>(vbVal(o.keyInstrument));
}

void change(RunCounters& c, std::int32_t& counter) {
    ++counter;
    ++c.fileChangeCount;
}

// Par5 from one clef to the other: once with "ALL", else once for every matching staff item.
void swapClef(music::ItemTable& t, int i, float from, float to, const PassOptions& o, RunCounters& c) {
    // An exact comparison works because both sides are float; a stored 0.8f would not equal the
    // double 0.8.
    if (t.row(i).par[5] != from) return;
    if (o.keyInstrument == "ALL") {
        t.row(i).par[5] = to;
        change(c, c.editCount);
        return;
    }
    for (int s = 1; s <= t.count(); ++s) {
        if (!staffOf(t.row(s), t.row(i), o)) continue;
        t.row(i).par[5] = to;
        change(c, c.editCount);
    }
}

// False when the table had no room for the new item.
bool clefEdit(music::ItemTable& t, int i, const PassOptions& o, RunCounters& c) {
    switch (o.clef) {
        case Clef::TrebleToTenor: swapClef(t, i, 0.0f, 0.8f, o, c); break;
        case Clef::TenorToTreble: swapClef(t, i, 0.8f, 0.0f, o, c); break;
        case Clef::Align:
            for (int s = 1; s <= t.count(); ++s) {
                if (!staffOf(t.row(s), t.row(i), o)) continue;
                // With several matching staff items the last one in the table decides Par3, and
                // each of them counts as an edit. A staff at 10 with the default 1.25 puts the
                // clef at 11.25.
                t.row(i).par[3] = t.row(s).par[3] + o.clefAlign;
                change(c, c.editCount);
            }
            break;
        case Clef::BassOctave: {
            if (t.row(i).par[5] != 1.0f) break;
            music::Item octave;
            const music::Item& clef = t.row(i);
            octave.setCode(music::kTextCode);
            octave.par[2] = clef.par[2];
            octave.par[3] = clef.par[3] + 1;
            octave.par[4] = 11;
            octave.par[6] = clef.par[4] == 0.0f ? 0.7f : 0.56f;
            octave.text = "_038";
            // On a full table nothing is counted and the clef itself is unchanged; false makes
            // itemPass show the message and end the file's pass.
            if (!t.append(octave)) return false;
            change(c, c.editCount);
            break;
        }
        case Clef::None: break;
    }
    return true;
}

void restEdit(music::Item& rest, const PassOptions& o, RunCounters& c) {
    auto& p = rest.par;
    if (o.restOne && p[4] == 0.0f && p[5] == -2.0f) {
        if (!o.restOneSet && p[8] == 1.0f) {
            p[8] = 0;
            change(c, c.restOneResetCount);
        } else if (o.restOneSet && p[8] == 0.0f) {
            p[8] = 1;
            change(c, c.restOneSetCount);
        }
    }
    // Both options can act on one rest: with Par5 -2 its Par8 may be set or reset above, and is
    // then cleared here as Par5 becomes -11. Such a rest counts twice for the file.
    if (!o.europeanRest) return;
    if (p[5] == -5.0f && p[8] >= 1.0f && p[8] <= 9.0f) {
        // Par8 moves into Par5 and is cleared below, so the order matters: 3 gives -13, and the
        // range 1 to 9 gives -11 to -19. Par8 10 is out of range and leaves the rest as it is.
        p[5] = -(p[8] + 10);
    } else if (p[5] == -2.0f) {
        p[5] = -11;
    } else {
        return;
    }
    p[8] = 0;
    p[9] = 0;
    change(c, c.multiRestCount);
}

// The tolerance lets 0.745 pass as 0.75, but not 0.77.
bool fingerSize(float size) { return std::fabs(size - 0.75f) < 0.01f; }

void fingerEdit(music::ItemTable& t, music::Item& finger, const PassOptions& o, RunCounters& c) {
    auto& p = finger.par;
    if (o.fingers34 && (p[5] == 3.0f || p[5] == 4.0f) && fingerSize(p[6]) && p[7] == 0.0f && IsEven(p[4])) {
        p[4] += p[5] == 3.0f ? -0.2f : 0.2f;
        change(c, c.editCount);
    }
    // Par15 must be exactly -2, so a finger that already got -2.3 is passed over on a second run.
    if (!o.fingersLedger || !fingerSize(p[6]) || p[15] != -2.0f) return;
    if (p[5] != 0.0f && p[5] != 2.0f && p[5] != 3.0f && p[5] != 4.0f) return;
    bool ledger = false;
    // The heights are compared exactly. A finger 3 at 14 that the block above has just lowered to
    // 13.8 therefore no longer matches.
    for (float step : {-6.0f, -4.0f, -2.0f, 0.0f, 12.0f, 14.0f, 16.0f, 18.0f}) ledger = ledger || p[4] == step;
    if (!ledger) return;
    for (const music::Item& note : t.rows()) {
        // The note must stand one step above the finger, at nearly the same place: a finger at 14
        // needs a note at 15.
        if (note.par[1] != music::kNoteCode || note.par[2] != p[2] || std::fabs(note.par[3] - p[3]) >= 0.01f ||
            note.par[4] != p[4] + 1)
            continue;
        p[15] = -2.3f;
        change(c, c.editCount);
        // The first fitting note is enough, so the finger is counted once.
        return;
    }
}

void slurVertAlign(music::Item& slur, const PassOptions& o, RunCounters& c) {
    auto& p = slur.par;
    // Chosen by heights, a slur with both ends at 2.5 is skipped and keeps its 2.5; chosen by
    // Par8, it would be rounded to 2.
    if (!o.slurByPar8 && p[4] == p[5]) return;
    if (o.slurByPar8 && (p[8] == -2.0f || p[8] == -3.0f || p[8] == 1.0f || p[8] == 2.0f)) return;
    p[4] = rounded(p[4]);
    p[5] = rounded(p[5]);
    change(c, c.slurAlignCount);
}

}  // namespace

PassOptions passOptions(forms::Form& f, const settings::ProjectOptionValues& project) {
    auto set = [&f](const char* c) { return f[c].value() == 1; };
    PassOptions o;
    o.tab = f["tabEdit"].tab();
    // These tests are independent, so if more than one button were on, the last would win.
    if (set("optEditTtoC")) o.clef = Clef::TrebleToTenor;
    if (set("optEditCtoT")) o.clef = Clef::TenorToTreble;
    if (set("optEditClef")) o.clef = Clef::Align;
    if (set("optEditBasCleff8va")) o.clef = Clef::BassOctave;
    o.keyInstrument = f["txtEditKeyInstrument"].text();
    o.clefAlign = static_cast<float>(vbVal(f["txtClefAlign"].text()));
    o.restOne = set("chkEditRestOne");
    o.restOneSet = set("optEditRestOneSet");
    o.europeanRest = set("chkToEuropeanRest");
    o.fingers34 = set("optEditFinger4");
    o.fingersLedger = set("optEditFingerDispl");
    o.slurAlign = set("chkSlurVertAlign");
    o.slurByPar8 = set("optSlurVertAlignPar8");
    o.staff = staffOptions(f);
    o.textFont = textFontOptions(f);
    o.search = searchOptions(f);
    o.plate = plateOptions(f, project.plateNumberFont + project.plateNumber, project.plateNumberSize);
    return o;
}

PassResult itemPass(music::ItemTable& t, const PassOptions& o, RunCounters& c,
                    const std::function<void(const std::string&)>& tableFull, const PassDialogs& dialogs,
                    std::vector<std::string>* report) {
    const bool textTab = o.tab == kTextTab;
    // An active plate number takes the place of the walk: no font edit or search runs on the file
    // in this pass.
    if (textTab && o.plate.active) {
        std::vector<std::string> none;
        if (generatePlateNumber(t, o.plate, dialogs.currentFile, c, report ? *report : none)) return {};
        tableFull("MUS file too big to add plate number:");
        return {.whole = false};
    }
    PassResult result;
    std::vector<double> removals;  // staff numbers of the staves to remove
    const int n = t.count();       // items appended during the pass are not visited
    for (int i = 1; i <= n; ++i) {
        music::Item& item = t.row(i);
        // The code is copied before any edit runs, so an item that an edit turns into another kind
        // is still handled by the kind it had at the start.
        float code = item.par[1];
        if (code == music::kRestCode && o.tab == kRestTab) restEdit(item, o, c);
        if (code == music::kClefCode && o.tab == kClefTab && !clefEdit(t, i, o, c)) {
            tableFull("MUS file too big to add 8va on bass clef:");
            return {.whole = false};
        }
        if (code == music::kSlurCode && o.tab == kSlurTab && o.slurAlign) slurVertAlign(item, o, c);
        if (code == music::kStaffCode && o.tab == kStaffTab) staffEdit(item, o.staff, c, removals);
        ItemOutcome outcome = ItemOutcome::Go;
        if (code == music::kNumberCode) {
            if (textTab) outcome = numberFontEdit(item, i, o.textFont, c, dialogs);
            if (outcome == ItemOutcome::Go && o.tab == kNumbersTab) fingerEdit(t, item, o, c);
        }
        if (code == music::kTextCode && textTab) {
            outcome = textFontEdit(item, i, o.textFont, c, dialogs);
            // The code is read afresh here, because the search must not run on an item that the
            // font edit has made something other than a text.
            if (outcome == ItemOutcome::Go && item.par[1] == music::kTextCode)
                outcome = searchReplace(item, i, o.search, c, dialogs, result.replaceBox);
        }
        // Stop and EndProgram leave whole true, and the result keeps a replace box text that an
        // earlier item supplied.
        if (outcome == ItemOutcome::Stop) result.stopped = true;
        if (outcome == ItemOutcome::EndProgram) result.endProgram = true;
        if (outcome != ItemOutcome::Go) return result;
    }
    if (!removals.empty()) removeStaves(t, removals, c);
    return result;
}

void updateFile(EditPass& pass) {
    forms::Control& tabs = pass.panel["tabEdit"];
    if (tabs.tabCaption(tabs.tab()) == "General") return GeneralEdit(pass);
    pass.panel["lblEditAct"].setCaption("Updating");
    forms::doEvents();
    PassOptions options = passOptions(pass.panel, pass.project);
    // clang-format off
    PassDialogs dialogs{.currentFile = pass.currentFile, .ask = [](const std::string& prompt, int style) {
                            return platform::msgBox(prompt, style);
                        }};
    // clang-format on
    PassResult result = itemPass(
        pass.table, options, pass.counters,
        [&pass](const std::string& message) { platform::msgBox(message + pass.currentFile, kInformation); }, dialogs,
        &pass.report);
    if (result.replaceBox) pass.panel["txtEditSearchString2"].setText(*result.replaceBox);
    if (result.endProgram) platform::endProgram();
    if (result.stopped) pass.panel["txtEditFile"].setText({});
}

}  // namespace kiv::editor
