#include "common/music/music_messages.h"

#include "platform/program_end.h"

#include <cstdio>

namespace kiv::music {

std::string fillMessage(std::string_view text, const MessageFields& fields) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        if (text[i] == '{') {
            for (const auto& [name, value] : fields) {
                if (text.substr(i + 1, name.size()) == name && text.substr(i + 1 + name.size(), 1) == "}") {
                    out += value;
                    i += name.size() + 2;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

platform::Answer show(const Message& message, const MessageFields& fields) {
    if (message.text.empty()) return platform::Answer::OK;
    return platform::msgBox(fillMessage(message.text, fields), message.style);
}

void showAndEnd(const Message& message, const MessageFields& fields) {
    show(message, fields);
    platform::endProgram(1);
}

std::string singleText(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    std::string text = buffer;
    auto e = text.find('E');
    std::string mantissa = text.substr(0, e);
    std::string exponent = e == std::string::npos ? "" : text.substr(e);
    if (mantissa.find('.') != std::string::npos) {
        while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
        if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
    }
    return mantissa + exponent;
}

}  // namespace kiv::music
