// KivFind's rows of the shared modules: its run-and-wait and its music codec.
#pragma once

#include "common/launch/run_and_wait.h"
#include "common/music/variants.h"

namespace kivfind {

// ExecCmd: a program that cannot be started ends the finder; the sort program
// KIVFIND9.EXE runs hidden, Notepad maximised (when both are named, maximised).
inline constexpr kiv::launch::ExecPolicy kExecCmd{.maximiseNotepad = true, .hiddenProgram = "KIVFIND9.EXE"};

// Reads only, 4000 items; an imported-EPS item (code 15) walked as numbers; a
// code-16 item whose Par12 is no length keeps its whole text; a file may end
// one word early without its trailer; a structural error shows nothing (the
// file is judged not valid); a file beyond 4000 items says so and is left.
const kiv::music::MusicVariant& kivFindMusic();

}  // namespace kivfind
