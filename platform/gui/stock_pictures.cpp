#include "platform/gui/stock_pictures.h"

#include <wx/artprov.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <algorithm>
#include <array>

namespace kiv::gui {
namespace {

struct Entry {
    const char* form;  // null: any form
    const char* control;
    StockPicture picture;
};

// clang-format off
const std::array kStockPictures = {
    Entry{"frmLogo", "cmdViewProjectOptions", {"wxART_HELP_SETTINGS", nullptr}},  // view the options file
    Entry{"frmLogo", "cmdTopLeft", {"wxART_GO_BACK", nullptr, true}},             // panel to the top left
    Entry{"frmLogo", "cmdTopRite", {"wxART_GO_FORWARD", nullptr, true}},          // panel to the top right
    Entry{"frmLogo", "cmdCycle", {"wxART_REDO", nullptr}},                        // restore the newest backups
    Entry{"frmLogo", "Picture1", {nullptr, "Maestro"}},                           // double-click: the settings
    Entry{"frmAbout", "picIcon", {"wxART_INFORMATION", nullptr}},
    Entry{"frmKivScHlp", "cmdNumber", {"wxART_HELP_BOOK", nullptr, true}},        // the help files' rows
    Entry{"frmKivScHlp", "cmdAlpha", {"wxART_HELP_BOOK", nullptr, true}},
    Entry{"frmKivScHlp", "cmdDescr", {"wxART_HELP_BOOK", nullptr, true}},
};
// clang-format on

// An outline icon the desktop gives in a faint grey (meant to be tinted) is
// drawn in the text colour, so that it shows on a button's face.
wxBitmap tinted(const wxBitmap& icon) {
    wxImage image = icon.ConvertToImage();
    if (!image.HasAlpha()) return icon;
    long sum = 0, shown = 0;
    unsigned char* rgb = image.GetData();
    int pixels = image.GetWidth() * image.GetHeight();
    for (int i = 0; i < pixels; ++i)
        if (image.GetAlpha()[i] > 64) {
            int light = (rgb[3 * i] + rgb[3 * i + 1] + rgb[3 * i + 2]) / 3;
            sum += light;
            ++shown;
        }
    if (shown == 0 || sum / shown < 128) return icon;  // dark enough as it is
    wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    for (int i = 0; i < pixels; ++i) {
        rgb[3 * i] = text.Red();
        rgb[3 * i + 1] = text.Green();
        rgb[3 * i + 2] = text.Blue();
    }
    return wxBitmap(image);
}

}  // namespace

const StockPicture* stockPictureOf(std::string_view form, std::string_view control) {
    for (const Entry& e : kStockPictures)
        if ((!e.form || form == e.form) && control == e.control) return &e.picture;
    return nullptr;
}

wxBitmap stockBitmap(const StockPicture& picture, int room) {
    if (!picture.art || room < 8) return wxBitmap();
    int size = std::min(room, 32) >= 24 ? 24 : std::min(room, 32) >= 16 ? 16 : room;
    wxBitmap icon = wxArtProvider::GetBitmap(picture.art, wxART_BUTTON, wxSize(size, size));
    return icon.IsOk() && picture.outline ? tinted(icon) : icon;
}

}  // namespace kiv::gui
