// updateFile: the per-item pass of the batch editor. It walks the item table
// of the current file once and lets each item be changed by the edit of the
// selected tab: rests, clefs and slurs here, staves, texts and numbers by the
// edits that the pass hands them to.
#pragma once

#include "edits.h"
#include "pass_dialogs.h"
#include "plate_number.h"
#include "search_replace.h"
#include "staff_edit.h"
#include "text_font_edit.h"

#include <functional>
#include <optional>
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
    // Staff (8), Text (16)
    StaffOptions staff = {};
    TextFontOptions textFont = {};
    SearchOptions search = {};
    PlateOptions plate = {};
};
PassOptions passOptions(forms::Form& panel, const settings::ProjectOptionValues& project = {});

// What a file's pass did: whole is false when it ended early (a full table);
// stopped: the user ended the run in a question; endProgram: the program is to end.
struct PassResult {
    bool whole = true;
    bool stopped = false;
    bool endProgram = false;
    std::optional<std::string> replaceBox = std::nullopt;  // what a special search put into the replace box
};

// The pass over the items there are when it starts, each by its code, for the
// options' tab; `tableFull` shows the message of an edit that found no room for
// its new item, and the file's pass ends there. `dialogs` asks the text edits'
// questions; `report` takes the plate number's lines.
PassResult itemPass(music::ItemTable& table, const PassOptions& options, RunCounters& counters,
                    const std::function<void(const std::string&)>& tableFull, const PassDialogs& dialogs = {},
                    std::vector<std::string>* report = nullptr);

// updateFile as the run loop calls it on the tabs whose edits live in the pass.
void updateFile(EditPass& pass);

}  // namespace kiv::editor
