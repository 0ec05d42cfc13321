// updateFile: the per-item pass of the batch editor. It walks the item table
// of the current file once and lets each item be changed by the edit of the
// selected tab: rests, clefs and slurs here, staves, texts and numbers by the
// edits that the pass hands them to.
#pragma once

#include "edits.h"

#include <functional>
#include <string>

namespace kiv::editor {

// The tab's options, read from the panel once for each file.
struct PassOptions {
    int tab = 0;
    // Clef (3)
    enum class Clef { None, TrebleToTenor, TenorToTreble, Align, BassOctave } clef = Clef::None;
    std::string keyInstrument = "ALL";
    float clefAlign = 1.25f;
    // Rest (2)
    bool restOne = false;
    bool restOneSet = false;  // "Set the '1'"; else "Reset the '1'"
    bool europeanRest = false;
    // Nmbrs(10)
    bool fingers34 = false;      // fingers 3 and 4 off the staff lines
    bool fingersLedger = false;  // fingers beside ledger-line notes
    // Slur (5)
    bool slurAlign = false;
    bool slurByPar8 = false;  // "Par8 not one of ..."; else "Heights different"
};
PassOptions passOptions(forms::Form& panel);

// What a file's pass did: false when it ended early (a full table).
struct PassResult {
    bool whole = true;
};

// The pass over the items there are when it starts, each by its code, for the
// options' tab; `tableFull` shows the message of an edit that found no room for
// its new item, and the file's pass ends there.
PassResult itemPass(music::ItemTable& table, const PassOptions& options, RunCounters& counters,
                    const std::function<void(const std::string&)>& tableFull);

// updateFile as the run loop calls it on the tabs whose edits live in the pass.
void updateFile(EditPass& pass);

}  // namespace kiv::editor
