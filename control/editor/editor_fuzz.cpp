// Fuzz target of the batch editor's edits: a page of any bytes, read as the
// switchboard reads it, and every edit that works on an item table run on a
// copy of it: the per-item pass of each tab, the barline update and checks,
// the offsets, the brackets, the General query and the conversions. Never a
// crash, a hang or a read out of bounds; what ends the program ends the edit.
#include "control/editor/barline_checks.h"
#include "control/editor/barline_update.h"
#include "control/editor/developer_conversions.h"
#include "control/editor/editor_form.h"
#include "control/editor/general_edit.h"
#include "control/editor/item_pass.h"
#include "control/editor/staff_edit.h"
#include "control/editor/vocal_brackets.h"
#include "control/editor/voice_offsets.h"

#include "common/fuzz_items.h"
#include "common/music/variants.h"
#include "platform/program_end.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace kiv;
using namespace kiv::editor;

// Builds eleven option sets, four for the clef tab, three for the staff tab and one each for
// rests, numbers, slurs and text. Single bits of choice set the flags, while the remainder by 5
// sets a count, so one byte fixes the whole run. For choice 13 (binary 1101), restOneSet is on,
// europeanRest is off, the staff number is "ALL", slurByPar8 is on and 13 % 5 gives 3 staves per
// system.
std::vector<PassOptions> passes(std::uint8_t choice) {
    std::vector<PassOptions> all;
    using Clef = PassOptions::Clef;
    for (Clef clef : {Clef::TrebleToTenor, Clef::TenorToTreble, Clef::Align, Clef::BassOctave}) {
        PassOptions o;
        o.tab = kClefTab;
        o.clef = clef;
        all.push_back(o);
    }
    PassOptions rest;
    rest.tab = kRestTab;
    rest.restOne = true;
    rest.restOneSet = choice & 1;
    rest.europeanRest = choice & 2;
    all.push_back(rest);
    using Mode = StaffOptions::Mode;
    for (Mode mode : {Mode::PerStaff, Mode::PerSystem, Mode::Remove}) {
        PassOptions staff;
        staff.tab = kStaffTab;
        staff.staff.mode = mode;
        staff.staff.staffNumber = choice & 4 ? "ALL" : "2";
        // Ranges from 0 to 4, so a system of zero staves is among the inputs tried.
        staff.staff.stavesPerSystem = choice % 5;
        staff.staff.keptIds = "1,2";
        all.push_back(staff);
    }
    PassOptions numbers;
    numbers.tab = kNumbersTab;
    numbers.fingers34 = true;
    numbers.fingersLedger = true;
    all.push_back(numbers);
    PassOptions slur;
    slur.tab = kSlurTab;
    slur.slurAlign = true;
    slur.slurByPar8 = choice & 8;
    all.push_back(slur);
    PassOptions text;
    text.tab = kTextTab;
    all.push_back(text);
    return all;
}

// Wraps each edit as a function on a table, so that the caller can run them all in one loop. Those
// after the item passes take further options from the same byte: bit 16 sets accolades, bit 32
// sets keepOverlaps.
std::vector<std::function<void(music::ItemTable&)>> edits(std::uint8_t choice) {
    std::vector<std::function<void(music::ItemTable&)>> all;
    // Each function captures its options by value, because the vector from passes() is gone once
    // this loop ends and the functions run later.
    for (const PassOptions& o : passes(choice))
        all.push_back([o](music::ItemTable& t) {
            RunCounters c;
            std::vector<std::string> report;
            itemPass(
                t, o, c, [](const std::string&) {}, {}, &report);
        });
    all.push_back([choice](music::ItemTable& t) {
        BarlineOptions o;
        // Gives "0" to "3", while the two rows filled below name only "1" and "2", so control
        // matches a row for some bytes and neither for others.
        o.control = std::to_string(choice % 4);
        o.instrument[2] = "1";
        o.up[2] = std::to_string(choice % 3 + 1);
        o.instrument[3] = "2";
        o.up[3] = "1";
        o.accolades = choice & 16;
        RunCounters c;
        std::vector<std::string> report;
        updateBarlines(t, o, report, c);
    });
    // These steps share one table on purpose: the checks see it sorted and marked, and the overlap
    // removal works on what all of them left behind.
    all.push_back([](music::ItemTable& t) {
        music::sort_item_table(t);
        music::MarkStaffBarlines(t);
        std::vector<std::string> report;
        std::int32_t errors = 0;
        VerifyBarlines(t, report, errors);
        discoveryLines(t);
        RunCounters c;
        updateFileRemoveOverlapBarlines(t, report, c);
    });
    all.push_back([choice](music::ItemTable& t) {
        OffsetOptions o;
        o.keepOverlaps = choice & 32;
        RunCounters c;
        applyOffsets(t, o, c);
    });
    all.push_back([](music::ItemTable& t) {
        RunCounters c;
        std::vector<std::string> report;
        alignBrackets(t, {}, report, c);
    });
    all.push_back([choice](music::ItemTable& t) {
        GeneralFields f;
        f.par = {"", "1", "2", "---", "---"};
        f.value = {"", "1", std::to_string(choice % 4), "---", "---"};
        RunCounters c;
        std::vector<std::string> report;
        generalEdit(t, f, report, c);
    });
    // The conversions run one after another on the same table, so each also meets the results of
    // those before it.
    all.push_back([](music::ItemTable& t) {
        RunCounters c;
        updateFileAugDots(t, AugDotsMode::Aug, c);
        updateFileAugDots(t, AugDotsMode::Font47, c);
        updateFileBeamEnds(t, c);
        updateFile16to10(t, c);
        updateFileTextAccent(t, c);
    });
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::installQuietUser();
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const music::ItemTable read = fuzzing::loadedTable(bytes, music::switchboardMusic().reader);
    // The last byte of the input steers the options and still counts as part of the page. Empty
    // input has no last byte, so it uses 0 instead of reading before the start of data.
    for (const auto& edit : edits(size > 0 ? data[size - 1] : 0)) {
        // A fresh copy for each edit keeps the edits independent: one that stops halfway leaves no
        // half-changed table for the next.
        music::ItemTable table = read;
        try {
            // Only ProgramEnd is caught, and the loop then goes on with the next edit. An
            // exception of another type leaves the function and counts as a failure.
            edit(table);
        } catch (const platform::ProgramEnd&) {
        }
    }
    return 0;
}

#include "common/fuzz_replay.h"
