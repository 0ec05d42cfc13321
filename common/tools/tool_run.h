// The standard run of a tool over its selection: the hourglass and Run
// disabled while it runs, each file in order with the file being processed and
// the progress shown, the files left as they were with their reasons, and the
// final message. The tool gives the step that processes one file.
#pragma once

#include "common/tools/tool_panel.h"
#include "platform/forms/form.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::tools {

// A file the run left as it was; reason: "it could not be read whole", ...
struct LeftAlone {
    std::string path;
    std::string reason;
};

// What a run shows as it goes: the file being processed (shown and painted),
// and the progress in percent.
struct RunProgress {
    std::function<void(const std::string& path)> showFile;
    std::function<void(int percent)> progress;
};

// One file: nullopt when it was processed, else the reason it was left as it was.
using FileStep = std::function<std::optional<std::string>(const std::string& path)>;

// The percent after `done` of `total` files, rounded.
int progressPercent(std::size_t done, std::size_t total);
// Every name in order, the progress after each; gives the files left alone.
std::vector<LeftAlone> runFiles(const std::vector<std::string>& names, const FileStep& step,
                                const std::function<void(int percent)>& progress);
// "Processed 1 file: <name>" or "Processed <n> files from <first>  to  <last>",
// followed by the files left as they were, each as "<path> (<reason>)".
// Empty when there are no names.
std::string finalMessage(const std::vector<std::string>& names, const std::vector<LeftAlone>& left);
// The lines of the files left as they were, after an empty line; empty when there are none.
std::string leftAloneLines(const std::vector<LeftAlone>& left);

// The controls of a panel's run, by name; an empty name is not used.
struct RunControls {
    std::string_view run = "cmdRun";
    std::string_view file = "txtFile";
    std::string_view progress = "ProgressBar1";
    std::vector<std::string_view> options = {};  // read by the run: they rest while it goes
};

// The run on a panel: hourglass, Run, the options and the frame's controls
// resting (ToolPanel::lockForRun), the body (which gives the final message)
// with the panel's progress, the controls given back, the default pointer, the
// final message in an information box.
void runOnPanel(ToolPanel& panel, const RunControls& controls,
                const std::function<std::string(const RunProgress& progress)>& body);

}  // namespace kiv::tools
