/*
 * Cuts single values out of comma-joined command texts and checks names and values before they go
 * into one.
 */
#include "common/command_text.h"

#include "platform/dialogs.h"

namespace kiv {

// Positions found in `upper` cut `text`, so both must have the same length; the value keeps its
// own case. With "startdir=C:\Kiv,X" and "STARTDIR=", `from` is 9 and the comma 15, which gives
// "C:\Kiv".
std::string keyValue(std::string_view text, std::string_view upper, std::string_view key) {
    auto at = upper.find(key);
    if (at == std::string_view::npos) return {};
    auto from = at + key.size();
    auto comma = upper.find(',', from);
    if (comma == std::string_view::npos) return {};
    return std::string(text.substr(from, comma - from));
}

bool isBareFileName(std::string_view name) {
    return name.find_first_of("\\/:") == std::string_view::npos && name.find("..") == std::string_view::npos;
}

bool refusedForComma(std::string_view program, std::string_view value) {
    if (value.find(',') == std::string_view::npos) return false;
    platform::msgBox(
        "Cannot hand this name to " + std::string(program) + ", since it holds a comma:\r\n" + std::string(value),
        platform::Icon::Information);
    return true;
}

}  // namespace kiv
