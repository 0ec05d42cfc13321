// Texts between the suite (Windows-1252 bytes) and the toolkit (Unicode).
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

namespace kiv::gui {

wxString toWx(std::string_view cp1252);
std::string fromWx(const wxString& text);  // characters 1252 lacks become "?"

}  // namespace kiv::gui
