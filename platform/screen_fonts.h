// The fonts the system offers for the screen, in the system's order. They come
// from the platform settings ([Screen] Fonts=, names separated by ";"); without
// them, a short list of common fonts.
#pragma once

#include <string>
#include <vector>

namespace kiv::platform {

std::vector<std::string> screenFonts();

}  // namespace kiv::platform
