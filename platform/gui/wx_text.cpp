/*
 * Both directions pass through UTF-8.
 */
#include "platform/gui/wx_text.h"

#include "platform/cp1252.h"

namespace kiv::gui {

wxString toWx(std::string_view cp1252) { return wxString::FromUTF8(platform::cp1252ToUtf8(cp1252)); }

std::string fromWx(const wxString& text) {
    // The buffer must outlive the view made of it below.
    wxScopedCharBuffer utf8 = text.utf8_str();
    return platform::utf8ToCp1252(std::string_view(utf8.data(), utf8.length()));
}

}  // namespace kiv::gui
