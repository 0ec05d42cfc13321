/*
 * Carries a tool's run from the panel's controls to the final message. runOnPanel rests the
 * controls, gives the body two callbacks that write to the panel, and shows the text the body
 * returns. A body can pass the progress callback to runFiles and turn the list it gives back into
 * that text with finalMessage.
 */
#include "common/tools/tool_run.h"

#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/forms/application.h"

#include <cmath>

namespace kiv::tools {

int progressPercent(std::size_t done, std::size_t total) {
    // A run without files counts as done, and the division by zero is avoided.
    if (total == 0) return 100;
    return static_cast<int>(percentOf(static_cast<double>(done), static_cast<double>(total)));
}

std::vector<LeftAlone> runFiles(const std::vector<std::string>& names, const FileStep& step,
                                const std::function<void(int percent)>& progress) {
    std::vector<LeftAlone> left;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (std::optional<std::string> reason = step(names[i])) left.push_back({names[i], *reason});
        // i + 1 counts the file just finished, left alone or not, so the last file always gives
        // 100.
        if (progress) progress(progressPercent(i + 1, names.size()));
    }
    return left;
}

std::string finalMessage(const std::vector<std::string>& names, const std::vector<LeftAlone>& left) {
    if (names.empty()) return {};
    std::string text = names.size() == 1 ? "Processed 1 file: " + names.front()
                                         : "Processed " + std::to_string(names.size()) + " files from " +
                                               names.front() + "  to  " + names.back();
    // The count above covers every name, including those listed here as left alone.
    return text + leftAloneLines(left);
}

std::string leftAloneLines(const std::vector<LeftAlone>& left) {
    if (left.empty()) return {};
    std::string text(kCrLf);
    text += kCrLf;
    text += left.size() == 1 ? "This file was left as it was:" : "These files were left as they were:";
    for (const LeftAlone& file : left) text += kCrLf + file.path + " (" + file.reason + ")";
    return text;
}

void runOnPanel(ToolPanel& panel, const RunControls& controls,
                const std::function<std::string(const RunProgress& progress)>& body) {
    forms::Form& form = panel.form();
    forms::BusyPointer busy;
    std::vector<std::string_view> resting = controls.options;
    if (!controls.run.empty()) resting.push_back(controls.run);
    RunProgress progress{[&form, &controls](const std::string& path) {
                             if (controls.file.empty()) return;
                             form[controls.file].setText(path);
                             // The body keeps the thread busy, so the new text is painted only if
                             // events are handled here. That also lets clicks in, which is why the
                             // controls rest meanwhile.
                             forms::doEvents();
                         },
                         [&form, &controls](int percent) {
                             if (!controls.progress.empty()) form[controls.progress].setValue(percent);
                         }};
    std::string message;
    {
        // The inner block ends the lock before the message box opens, and also when the body
        // throws.
        forms::ControlsLocked locked = panel.lockForRun(resting);
        message = body(progress);
    }
    busy.done();
    platform::msgBox(message, platform::Icon::Information);
}

}  // namespace kiv::tools
