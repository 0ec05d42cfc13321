// The staff-numbering check of an input page: its staff items must use the
// staff numbers 1..n once each. The message of a page that breaks the rule.
#pragma once

#include "common/music/item_table.h"

#include <optional>
#include <string>
#include <vector>

namespace kivsystemrip {

// nullopt when the page passes; otherwise the text of the critical box (after
// which the caller deletes NAMES.KIV and ends the program).
std::optional<std::string> staffNumberingFault(const std::vector<kiv::music::Item>& rows, const std::string& file);

}  // namespace kivsystemrip
