// barLineUpdate, the Barline(14) tab: the barlines of a page rebuilt from those
// of one instrument, the controlling instrument. Between one controlling staff
// and the next, the barlines of the staves are deleted, every barline of the
// controlling staff is copied to the staves of the named instruments, the
// controlling barlines get the requested span and, optionally, each
// controlling staff gets a new system barline over its whole band.
#pragma once

#include "edits.h"
#include "field_answer.h"

#include <array>
#include <string>

namespace kiv::editor {

struct BarlineOptions {
    std::string control = "99";  // txtEditBarInstr1, as typed
    // Rows 2 .. 7: the instrument (row 2: the controlling one) and the staves its barlines span.
    std::array<std::string, 8> instrument{};
    std::array<std::string, 8> up{};
    bool systemBarlines = true;
    bool accolades = false;  // types 8, 9, 10 re-spanned and copied too
};
BarlineOptions barlineOptions(forms::Form& panel);

// The edit on the table. When the new barlines would not fit the table, nothing
// changes and it gives false.
bool updateBarlines(music::ItemTable& table, const BarlineOptions& options, std::vector<std::string>& report,
                    RunCounters& counters);

// barLineUpdate as the run loop calls it; a table without room for the new
// barlines is also told in an information box.
void barLineUpdate(EditPass& pass);

// The input boxes of the instrument and span boxes.
FieldAnswer validInstrument(const std::string& answer);
FieldAnswer validUp(const std::string& answer);

}  // namespace kiv::editor
