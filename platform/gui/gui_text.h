// The conversions between the form model and the screen that need no toolkit:
// twips and pixels, line breaks of box texts, file-dialog filters, captions.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kiv::gui {

// Forms are designed in twips; the screen shows the screen identity's twips a pixel.
int pixels(int twips);                 // the nearest pixel
int pixelSpan(int start, int length);  // a length in pixels that keeps adjacent edges adjacent
int twips(int pixels);

// A message text with its line breaks (CR LF, LF CR, lone CR or LF) as "\n".
std::string boxText(std::string_view text);

// A filter of the open-file dialog ("Music files (*.MUS)|*.MUS;*.PAG") as the
// toolkit's dialog takes it: patterns that match names in any case, "*.*" as "*".
std::string dialogFilter(std::string_view filter);
std::string anyCasePattern(std::string_view pattern);

// A caption without its access-key marks ("&Special" -> "Special", "&&" -> "&").
std::string withoutAccessKeys(std::string_view caption);

// A caption broken into lines at its spaces, as the original desktop broke the
// captions of buttons and boxes that were too long for one line: each line as
// long as fits `width` (measured by `widthOf`), a word longer than that on its own.
std::string wrapWords(std::string_view caption, int width, const std::function<int(std::string_view)>& widthOf);

// What a folder list shows for a folder: a drive root as it stands ("C:\"),
// any other folder by its own name.
std::string folderEntryName(std::string_view path);

}  // namespace kiv::gui
