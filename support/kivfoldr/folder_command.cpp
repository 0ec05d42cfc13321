#include "folder_command.h"

#include "common/strings.h"

namespace kivfoldr {

std::string keyValue(std::string_view text, std::string_view upper, std::string_view key) {
    auto at = upper.find(key);
    if (at == std::string_view::npos) return {};
    auto from = at + key.size();
    auto comma = upper.find(',', from);
    if (comma == std::string_view::npos) return {};
    return std::string(text.substr(from, comma - from));
}

FolderCommand parseFolderCommand(std::string_view commandText) {
    FolderCommand c;
    c.upper = kiv::upperCase(commandText);
    c.remark = keyValue(commandText, c.upper, "REMARK=");
    c.startDir = keyValue(c.upper, c.upper, "STARTDIR=");
    c.file = keyValue(c.upper, c.upper, "FILE=");
    c.debug = c.upper.find("DEBUG=YES") != std::string::npos;
    return c;
}

bool isBareFileName(std::string_view name) {
    return name.find_first_of("\\/:") == std::string_view::npos && name.find("..") == std::string_view::npos;
}

}  // namespace kivfoldr
