// Reading the comma-joined key=value command texts of the support programs.
#pragma once

#include <string>
#include <string_view>

namespace kiv {

// The value of `key` ("STARTDIR=") in `text`, found in `upper` (the same text
// upper-cased): what stands between the key and the next ",". Empty when the
// key is missing or no comma follows it.
std::string keyValue(std::string_view text, std::string_view upper, std::string_view key);

// A file name with no folder in it: no "\", "/", ":" or "..". An answer or names
// file named on a command line must be one, so that it can land only in the start folder.
bool isBareFileName(std::string_view name);

// A value holding "," would be split by the program that reads it from its
// command text. True, after the information message that says so, for such a value.
bool refusedForComma(std::string_view program, std::string_view value);

}  // namespace kiv
