/*
 * Splits the configured font list at semicolons, trims spaces from each name and drops names left
 * empty, or gives three built-in fonts when the setting is absent.
 */
#include "platform/screen_fonts.h"

#include "platform/platform_settings.h"

namespace kiv::platform {

std::vector<std::string> screenFonts() {
    auto list = platformSettings().get("Screen", "Fonts");
    if (!list) return {"Arial", "Courier New", "Times New Roman"};
    std::vector<std::string> fonts;
    std::size_t start = 0;
    // A start equal to the size gives one last empty piece, dropped below; start then becomes size
    // + 1 and the loop ends.
    while (start <= list->size()) {
        std::size_t end = list->find(';', start);
        if (end == std::string::npos) end = list->size();
        std::string name = list->substr(start, end - start);
        std::size_t b = name.find_first_not_of(' ');
        if (b != std::string::npos) fonts.push_back(name.substr(b, name.find_last_not_of(' ') - b + 1));
        start = end + 1;
    }
    return fonts;
}

}  // namespace kiv::platform
