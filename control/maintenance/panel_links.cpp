/*
 * Gives a file panel its shared event handling and builds the texts that panels show or write.
 */
#include "control/maintenance/panel_links.h"

#include "control/services/diagnostics_box.h"

namespace kiv::maintenance {

void wireFilePanel(forms::Form& panel, const PanelLinks& links, services::PanelSelection& selection) {
    selection.wire();
    // The handlers keep references to links and selection, so both must live as long as the panel
    // can raise events. An unload the user did not start leaves the launcher as it is.
    panel.on(forms::Event::QueryUnload, [&links](forms::EventArgs& e) {
        if (e.unloadMode == forms::kUnloadByUser) services::call(links.launcher.show);
    });
    panel.on(forms::Event::DblClick,
             [&links, &selection] { services::DiagnosticsBox(links.options.musicFolder, selection.namesFilePath()); });
}

std::string reportText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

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
