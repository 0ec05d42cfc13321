// Opening a document or program in the program the system associates with it,
// and finding the program associated with HTML files (the website menu).
#pragma once

#include "platform/platform_settings.h"

#include <string>
#include <string_view>

namespace kiv::launch {

// The program the system associates with a document's type (its extension),
// from the [Associations] section of the platform settings; empty when none.
std::string associatedProgram(std::string_view documentPath,
                              const platform::PlatformSettings& settings = platform::platformSettings());

// Opens `target` with the verb "open": a program is started with `parameters`,
// a document in its associated program. True when the start was accepted.
bool OpenDocument(std::string_view target, std::string_view parameters);

// The program associated with HTML files, asked with a scratch file
// "temphtm.HTM" written in `scratchFolder` (the running program's own folder)
// and deleted afterwards; empty when there is none.
std::string FindBrowser(std::string_view scratchFolder);

}  // namespace kiv::launch
