// The conversion of an analysed selection into one music file per system, each
// with a staff for every instrument of the piece.
#pragma once

#include "bar_data.h"
#include "instrument_order.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kivsystem {

// One staff of a system as the analysis table gives it.
struct SystemStaff {
    std::int16_t staff = 0;  // in its page file
    std::string file;
    std::int16_t newStaff = 0;  // in the system
};

// The staves of system `system`, in the order of the analysis table.
std::vector<SystemStaff> systemStaffList(int system);
// The instruments of the analysis table in the order they first appear.
InstrumentOrder setInstrumentOrder();
// The name of the file of system `system`: the first result file's name with
// its "0001.MUS" replaced by the system number in four digits.
std::string outputName(const std::string& firstResultFile, int system);

// How the conversion tells the user what it leaves unwritten, and asks before
// it replaces a file: the panel shows each in its box.
struct ConversionTelling {
    std::function<void(const std::string& text)> warn = {};
    std::function<bool(const std::string& question)> mayReplace = {};  // true: replace it; none: always
};

struct ConversionOptions {
    std::string firstResultFile;  // "...WORK0001.MUS"
    bool overwrite = true;        // else an existing file is written only when the user says so
    bool showInstrumentIds = false;
    const FirstClefTable& clefs;
    ConversionTelling tell = {};
};

struct ConversionOutcome {
    int files = 0;
    std::string lastFile;
    bool refused = false;     // nothing was written: an output file would replace an input page
    int itemsNotWritten = 0;  // items on staves above 32, each staff named in a message
};

// Writes the files of all systems, telling through `options.tell`. Faults end
// the program with their messages.
ConversionOutcome convertSelection(const ConversionOptions& options);

}  // namespace kivsystem
