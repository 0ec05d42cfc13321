#include "platform/desktop_services.h"

#include "platform/ascii_text.h"
#include "platform/files.h"
#include "platform/platform_settings.h"

namespace kiv::platform {

std::vector<std::string> screenFonts() {
    auto listed = platformSettings().get("Fonts", "Installed");
    if (!listed) return {"Arial", "Courier New", "MS Sans Serif", "Symbol", "Times New Roman"};
    std::vector<std::string> fonts;
    std::string_view rest = *listed;
    while (!rest.empty()) {
        auto semi = rest.find(';');
        std::string name = trimmed(rest.substr(0, semi));
        if (!name.empty()) fonts.push_back(name);
        if (semi == std::string_view::npos) break;
        rest.remove_prefix(semi + 1);
    }
    return fonts;
}

std::string clipboardText() {
    if (auto file = platformSettings().get("Clipboard", "File")) return readFile(*file).value_or("");
    return platformSettings().get("Clipboard", "Text").value_or("");
}

}  // namespace kiv::platform
