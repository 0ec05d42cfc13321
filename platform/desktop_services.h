// What the desktop offers a program besides its windows: the screen fonts that
// are installed and the text on the clipboard. Both come from the platform
// settings, so that tests choose them:
//   [Fonts]      Installed=Arial;Courier New;Couriere Cyr   (in the system's order)
//   [Clipboard]  Text="..."            the clipboard's text, or
//                File=C:\CLIP.TXT      a file whose bytes are the text (line breaks kept)
#pragma once

#include <string>
#include <vector>

namespace kiv::platform {

// The names of the installed screen fonts, in the order the system lists them.
std::vector<std::string> screenFonts();
// The clipboard's text; empty when it holds none.
std::string clipboardText();
// Replaces the clipboard's text (the [Clipboard] file where one is named). False when it cannot be set.
bool setClipboardText(const std::string& text);

}  // namespace kiv::platform
