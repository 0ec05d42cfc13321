// Where the windows of a program are on the screen, for tests that drive the
// graphical back end with real input events. KIV_GUI_LAYOUT names a host folder;
// each program keeps "<program>.layout" there (KIVFOLDR.EXE.layout), rewritten
// whenever what it shows moves or changes. One line per thing shown, in screen
// pixels (left top width height), captions quoted with "" for a quote:
//   form frmSelectFolder 280 0 721 1002 "KivFoldr - Select folder - v1.00"
//   control frmSelectFolder.cmdCancel Button 912 944 73 25 "Cancel"
//   tab frmLaunch.tabLogo 2 300 40 60 22 "Special"
//   entry frmSelectFolder.dirFolder 2 497 96 271 19 "Sub"
//   dialog 500 400 300 120 "KivFolder"
//   button 600 480 75 25 "OK"
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class wxRect;

namespace kiv::gui {

class LayoutReport {
public:
    // nullopt when KIV_GUI_LAYOUT is not set.
    static std::unique_ptr<LayoutReport> fromEnvironment();
    explicit LayoutReport(std::filesystem::path file) : file_(std::move(file)) {}

    // Replaces the file (atomically) when the text differs from the last one written.
    void write(const std::string& text);

private:
    std::filesystem::path file_;
    std::string written_;
    bool any_ = false;
};

// One line: the word, the name (may be empty), the rectangle, the caption.
std::string layoutLine(std::string_view word, std::string_view name, const wxRect& rect, std::string_view caption);

}  // namespace kiv::gui
