#include "common/command_text.h"

namespace kiv {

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

}  // namespace kiv
