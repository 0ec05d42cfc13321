// What a captionless button or an empty picture box shows in real windows where
// the forms give no picture of their own: the desktop's stock icon of the same
// meaning, or a short caption, so that the user sees the control.
#pragma once

#include <wx/bitmap.h>
#include <wx/string.h>

#include <string_view>

namespace kiv::gui {

struct StockPicture {
    const char* art = nullptr;      // the desktop's icon (wxArtProvider id); null: the caption only
    const char* caption = nullptr;  // shown where there is no icon
    bool outline = false;           // a shape only: drawn in the text colour where the desktop gives a faint one
};

// The stock picture of control `control` on form `form`; null where it has none.
const StockPicture* stockPictureOf(std::string_view form, std::string_view control);

// The icon of `picture` sized to fit `room` pixels (square); an invalid bitmap where it has none.
wxBitmap stockBitmap(const StockPicture& picture, int room);

}  // namespace kiv::gui
