// The start-up of the switchboard, the load of its launcher panel: one
// instance only, the platform, the write test, the start recorded in WIN.INI,
// the support programs checked, KIVCNTRL.INI created at first use or its
// version checked, the settings read and rewritten, the project options, the
// regional and platform tests, the buttons enabled by the programs present,
// the first tab and the names files cleaned.
#pragma once

#include "control/shell/board_links.h"
#include "control/shell/shared_values.h"

#include "common/settings/control_settings.h"

#include <string>
#include <string_view>

namespace kiv::shell {

void startUp(const BoardLinks& board);

// The tab that PanelPreference selects: 0, 1 or 2, and 0 for any other value.
int firstTab(int panelPreference);

// The message of the decimal and platform tests for an OS code, or none.
enum class PlatformNotice { None, DecimalFirstWording, DecimalSecondWording, Platform };
PlatformNotice platformNotice(std::string_view osCode, bool decimalComma, int bypassDecimalTest,
                              int bypassPlatformTest);

}  // namespace kiv::shell
