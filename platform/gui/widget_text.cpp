/*
 * Turns a control's texts and folder entries into what its widget shows, and edited text back into
 * the program's form. The height that isMultiLine tests decides whether line breaks are converted
 * at all.
 */
#include "platform/gui/widget_text.h"

#include "platform/forms/control.h"
#include "platform/gui/gui_text.h"

namespace kiv::gui {
namespace {

constexpr int kOneLineHeight = 450;  // twips: a single-line box with room to spare
constexpr int kIndent = 3;           // blanks a level

}  // namespace

bool isMultiLine(const forms::Control& textBox) { return textBox.height() > kOneLineHeight; }

std::string widgetText(std::string_view text, bool multiLine) { return multiLine ? boxText(text) : std::string(text); }

std::string modelText(std::string_view text, bool multiLine) {
    if (!multiLine) return std::string(text);
    std::string out;
    for (char c : text) {
        // Each "\n" gains a "\r": "a\nb" becomes "a\r\nb". A "\r" already there would be doubled,
        // so the input must be widget text.
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

int folderChainLength(const forms::Control& folderList) {
    int n = 0;
    while (!folderList.list(-(n + 1)).empty()) ++n;
    return n;
}

std::vector<std::string> folderRows(const forms::Control& folderList) {
    int chain = folderChainLength(folderList);
    std::vector<std::string> rows;
    // The outermost folder comes first: in a chain of 3, entries -3, -2 and -1 get 0, 3 and 6
    // blanks, and the folders inside get 9.
    for (int k = chain; k >= 1; --k)
        rows.push_back(std::string(static_cast<size_t>((chain - k) * kIndent), ' ') +
                       folderEntryName(folderList.list(-k)));
    for (int i = 0; i < folderList.listCount(); ++i)
        rows.push_back(std::string(static_cast<size_t>(chain * kIndent), ' ') + folderEntryName(folderList.list(i)));
    return rows;
}

}  // namespace kiv::gui
