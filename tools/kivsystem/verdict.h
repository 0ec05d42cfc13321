// The verdict on an analysis: whether all systems share one instrument layout,
// and whether the selection holds pages spread over several files.
#pragma once

#include <string>
#include <string_view>

namespace kivsystem {

inline constexpr std::string_view kAnalysisTable = "KivSystem2.TXT";
inline constexpr std::string_view kVerdictFile = "KivSystem1.TXT";

// The value after `par` + "=" in `rec`, up to the next comma or the end; empty
// when `rec` does not hold it.
std::string getElt(std::string_view rec, std::string_view par);

// Reads the analysis table and writes the verdict file: CONSISTENCY=YES when
// every system lists the same instrument ids in the same order (and the run met
// no fault), MULTIFILE=YES when `multifilePages` is not 0.
void phase5(int multifilePages, bool runFaulted = false);

// The distinct instrument ids of the analysis table.
int numberOfInstruments();

}  // namespace kivsystem
