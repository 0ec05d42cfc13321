/*
 * Answers for the screen fonts and the clipboard from the platform settings, with text kept in the
 * process where no clipboard file is named.
 */
#include "platform/desktop_services.h"

#include "platform/ascii_text.h"
#include "platform/files.h"
#include "platform/platform_settings.h"

#include <optional>

namespace kiv::platform {

std::vector<std::string> screenFonts() {
    auto listed = platformSettings().get("Fonts", "Installed");
    // This list stands in only when the key is absent; an empty value gives no fonts at all.
    if (!listed) return {"Arial", "Courier New", "MS Sans Serif", "Symbol", "Times New Roman"};
    std::vector<std::string> fonts;
    std::string_view rest = *listed;
    while (!rest.empty()) {
        auto semi = rest.find(';');
        // Without a further semicolon the length is npos, which takes the rest as the last name.
        std::string name = trimmed(rest.substr(0, semi));
        if (!name.empty()) fonts.push_back(name);
        if (semi == std::string_view::npos) break;
        rest.remove_prefix(semi + 1);
    }
    return fonts;
}

namespace {
// nullopt means nothing was set yet, which differs from a text set to empty.
std::optional<std::string>& clipboardOfThisProcess() {
    static std::optional<std::string> text;
    return text;
}
}  // namespace

std::string clipboardText() {
    // Text set by this process comes before the file, and the file before the Text key.
    if (auto& own = clipboardOfThisProcess()) return *own;
    if (auto file = platformSettings().get("Clipboard", "File")) return readFile(*file).value_or("");
    return platformSettings().get("Clipboard", "Text").value_or("");
}

bool setClipboardText(const std::string& text) {
    if (auto file = platformSettings().get("Clipboard", "File")) return replaceFile(*file, text);
    clipboardOfThisProcess() = text;
    return true;
}

}  // namespace kiv::platform
