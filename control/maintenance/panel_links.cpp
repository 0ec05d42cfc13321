#include "control/maintenance/panel_links.h"

namespace kiv::maintenance {

std::string fileOfFiles(int i, int n) {
    std::string s{"File being processed: "};
    s += std::to_string(i);
    s += " of ";
    s += std::to_string(n);
    return s;
}

std::string padRight(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace kiv::maintenance
