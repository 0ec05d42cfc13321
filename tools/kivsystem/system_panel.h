// KivSystem's panel: the two calling modes, the selection, the project
// options, the output folder and Return.
#pragma once

#include "analysis_run.h"

#include "common/tools/tool_panel.h"

#include <string>

namespace kivsystem {

// The command line of a call from the switchboard; any other text that is no batch call is refused.
std::string interactiveToken();
// A batch call: its names file and whether staves without an instrument id are allowed.
struct BatchCall {
    std::string namesFile;
    bool allowZeroId = false;
};
std::optional<BatchCall> batchCall(const std::string& commandLine);

class SystemPanel {
public:
    explicit SystemPanel(std::string commandLine);
    void run();

private:
    void load();
    void loadGlobals();
    void namesLoaded(const kiv::names::NamesTable& table);
    void viewNames();
    void chooseOutputFolder();
    // The analysis of the selection (Analyze, and the whole of a batch call).
    void analyse();
    void runBatch(const BatchCall& call);
    // The closing of an interactive analysis, from the verdict.
    void closeInteractive(int namesCount);
    // The conversion of the analysed selection (Convert).
    void convert();

    std::string commandLine_;
    kiv::tools::ToolPanel panel_;
    std::string musicFolder_;
    std::string namesFile_ = "NAMES.KIV";
    bool allowZeroId_ = false;
    std::optional<BatchCall> batch_;
    kiv::names::NamesTable batchNames_;
    AnalysisState analysis_;
};

}  // namespace kivsystem
