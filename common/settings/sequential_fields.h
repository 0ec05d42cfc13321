// Files of records written with the language's Write statement and read back
// with Input: fields separated by commas or line ends, texts in double quotes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kiv::settings {

// Every field of the text in order. Blanks before a field are skipped; a field
// that begins with a double quote runs to the next double quote (commas inside
// stay) and what follows up to the next separator is dropped; another field runs
// to the next comma or line end, its trailing blanks removed. A line end (CR, LF
// or CR LF) ends a field like a comma; an empty line gives no field.
std::vector<std::string> sequentialFields(std::string_view text);

}  // namespace kiv::settings
