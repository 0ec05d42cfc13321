// The batch editor's profile KIVEDIT.PRO: the eight settings of the vocal
// bracket alignment, kept from one opening of the panel to the next. And the
// lyrics font and size of the project options that the Lyrics tab shows.
#pragma once

#include "platform/forms/form.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kiv::editor {

inline constexpr std::string_view kProfileName = "KIVEDIT.PRO";

// The nine lines of the file: the header with the moment, then Key=text for each field.
std::vector<std::string> profileLines(std::string_view date, std::string_view time,
                                      const std::vector<std::string>& texts);
// The field texts a profile's lines set, as (control, text) in file order: keys
// compared exactly, neither key nor value trimmed; other lines are ignored.
std::vector<std::pair<std::string, std::string>> profileSettings(const std::vector<std::string>& lines);

// saveKivEditProfile: the file written from the panel's fields; a file that
// cannot be written ends the program after "Failed to create KivEdit profile".
void saveKivEditProfile(forms::Form& panel, std::string_view startFolder);
// loadKivEditProfile: a missing profile is saved first, then read into the fields.
void loadKivEditProfile(forms::Form& panel, std::string_view startFolder);

// readGlobalProfile: txtLJfont and txtLJsize from LYRICSFONT and LYRICSSIZE of
// KIVPROJ.PRO; a file that cannot be read ends the program.
void readGlobalProfile(forms::Form& panel, std::string_view projectOptionsPath);

}  // namespace kiv::editor
