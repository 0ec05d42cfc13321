// The commit of the bar panel: every file of the selection is read whole,
// receives the new bar numbers and/or the cue references, and is written back.
#pragma once

#include "common/music/item_table.h"
#include "control/bars/bar_state.h"
#include "control/bars/bar_table.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kiv::bars {

enum class CommitKind { BarsAndCues, BarsOnly, CuesOnly };

struct CommitHooks {
    AnalysisView view;
    // Called once the user has confirmed, before the first file is read: the
    // panel shows its analysis frame.
    std::function<void()> confirmed;
};

// Checks the cue edits and asks for confirmation; then rewrites every file of
// `names` (upper-cased). Gives the summary to show once the panel has closed, or
// none when the command was cancelled or ignored (nothing changed). A file that
// was not read whole, or whose backup could not be taken, is not rewritten: a
// message says so, the run goes on, and the summary counts it.
std::optional<std::string> commitFiles(CommitKind kind, const std::vector<std::string>& names, BarNumbering& state,
                                       music::ItemTable& table, const CommitHooks& hooks = {});

}  // namespace kiv::bars
