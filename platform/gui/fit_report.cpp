/*
 * Appends text to the file that KIV_GUI_FIT names, opening it anew each time so that earlier
 * reports stay.
 */
#include "platform/gui/fit_report.h"

#include <cstdlib>
#include <fstream>

namespace kiv::gui {

std::unique_ptr<FitReport> FitReport::fromEnvironment() {
    const char* file = std::getenv("KIV_GUI_FIT");
    // An empty value counts as unset.
    if (!file || !*file) return nullptr;
    return std::make_unique<FitReport>(file);
}

void FitReport::append(const std::string& text) const {
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    out << text;
}

}  // namespace kiv::gui
