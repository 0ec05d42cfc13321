// What the widgets show of a control's texts and entries.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kiv::forms {
class Control;
}

namespace kiv::gui {

// A text box taller than one line of text takes several lines (Enter breaks the line).
bool isMultiLine(const forms::Control& textBox);
// Several lines are "\n" in the widget and CR LF in the program.
std::string widgetText(std::string_view text, bool multiLine);
std::string modelText(std::string_view text, bool multiLine);

// A folder list: the folders from the drive root down to its path (entries
// -n .. -1), then the folders inside (0 ..), each indented below what holds it.
int folderChainLength(const forms::Control& folderList);
std::vector<std::string> folderRows(const forms::Control& folderList);

}  // namespace kiv::gui
