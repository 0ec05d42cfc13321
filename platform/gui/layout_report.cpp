/*
 * Keeps a text file in step with what it is given, replacing it only on a change, and formats the
 * lines for it.
 */
#include "platform/gui/layout_report.h"

#include "platform/program_start.h"

#include <wx/gdicmn.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace kiv::gui {

std::unique_ptr<LayoutReport> LayoutReport::fromEnvironment() {
    const char* folder = std::getenv("KIV_GUI_LAYOUT");
    // Unset and empty both mean no report, so callers must expect null.
    if (!folder || !*folder) return nullptr;
    std::string name = platform::programName().empty() ? std::string("program") : platform::programName();
    return std::make_unique<LayoutReport>(std::filesystem::path(folder) / (name + ".layout"));
}

void LayoutReport::write(const std::string& text) {
    // Without any_, an empty first text would equal written_ and no file would appear.
    if (any_ && text == written_) return;
    std::filesystem::path temporary = file_;
    temporary += ".new";
    {
        // The block closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) return;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file_, ec);
    // written_ stays as it was, so the same text is tried again next time.
    if (ec) return;
    written_ = text;
    any_ = true;
}

std::string layoutLine(std::string_view word, std::string_view name, const wxRect& r, std::string_view caption) {
    std::string line(word);
    if (!name.empty()) {
        line += ' ';
        line += name;
    }
    for (int n : {r.x, r.y, r.width, r.height}) {
        line += ' ';
        line += std::to_string(n);
    }
    line += " \"";
    for (char c : caption) {
        // A line break would split the entry in two.
        if (c == '\n' || c == '\r') c = ' ';
        line += c;
        if (c == '"') line += '"';
    }
    return line + "\"\n";
}

}  // namespace kiv::gui
