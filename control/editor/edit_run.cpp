// The batch editor's Run: the checks of the selected tab, then the run loop
// over the selection with its report KIVEDIT.PRN.
#include "editor_panel.h"

#include "run_report.h"

#include "common/date_time_text.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"

#include <exception>

namespace kiv::editor {
namespace {

constexpr int kInformation = 64;
constexpr int kCritical = 16;

// An unexpected error inside one step abandons that step; the loop goes on.
template <class F>
void step(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
    }
}

[[noreturn]] void reportFailed(const std::string& path) {
    platform::msgBox("Failed to open " + path + " for output", kCritical);
    platform::endProgram();
}

}  // namespace

void EditorPanel::run() {
    forms::Control& tabs = form_["tabEdit"];
    int tab = tabs.tab();
    if (tab == kDashTab) return;
    if (!edits_[static_cast<std::size_t>(tab)]) {
        platform::msgBox(tabs.tabCaption(tab) + " is not available in this version.", kInformation);
        return;
    }
    RunCheck check = checkRun(form_, relations_, [](const std::string& question) {
        return platform::msgBox(question, platform::Icon::Exclamation, platform::Buttons::YesNo) ==
               platform::Answer::Yes;
    });
    if (check.outcome == RunCheck::Outcome::Refused) platform::msgBox(check.message, kInformation);
    if (check.outcome != RunCheck::Outcome::Run) return;
    forms::app().setMousePointer(forms::kPointerHourglass);
    Edit();
    forms::app().setMousePointer(forms::kPointerDefault);
}

void EditorPanel::Edit() {
    // While a run goes on, nothing else starts one or leaves the panel.
    const std::array<std::string_view, 4> busy{"cmdEditSelect", "cmdEditView", "cmdEditRun", "cmdEditReturn"};
    std::array<bool, 4> before{};
    for (std::size_t i = 0; i < busy.size(); ++i) {
        before[i] = form_[busy[i]].enabled();
        form_[busy[i]].setEnabled(false);
    }
    form_["tabEdit"].setEnabled(false);
    selection_.readNames();
    counters_ = RunCounters{};
    std::string path = services::inStartFolder(links_.shell, kReportName);
    if (!platform::replaceFile(path, {})) {
        reportFailed(path);
    }
    platform::LocalDateTime now = platform::now();
    std::vector<std::string> report = reportHeader(dateText(now), timeText(now), links_.names.longestName);
    const int n = links_.names.count;
    int processed = 0;
    for (int i = 1; i <= n; ++i) {
        FileRun outcome = processFile(i, report);
        if (outcome == FileRun::Stopped) break;
        if (outcome == FileRun::Processed) ++processed;
    }
    form_["fraEditCurrent"].setCaption("File being processed");
    form_["txtEditFile"].setText({});
    form_["lblEditAct"].setCaption({});
    report.push_back(" ");
    const settings::ProjectOptionValues& o = links_.options;
    step([&] {
        for (std::string& line : summaryLines(form_, counters_, o.plateNumberFont + o.plateNumber))
            report.push_back(std::move(line));
    });
    form_["tabEdit"].setEnabled(true);
    for (std::size_t i = 0; i < busy.size(); ++i) form_[busy[i]].setEnabled(i < 2 || before[i]);
    report.push_back(" ");
    // The files the loop went through to their end: neither a file left alone nor,
    // in a stopped run, the file it stopped at and those after it.
    report.push_back("Number of files processed: " + std::to_string(processed));
    if (!platform::writeLines(path, report)) {
        reportFailed(path);
    }
    services::viewFile(links_.shell, path);
    platform::removeFile(path);
}

// One file of the run.
EditorPanel::FileRun EditorPanel::processFile(int i, std::vector<std::string>& report) {
    const int n = links_.names.count;
    counters_.fileChangeCount = 0;
    currentFile_ = links_.names.names[static_cast<std::size_t>(i - 1)];
    report.push_back(currentFile_);
    form_["fraEditCurrent"].setCaption("File being processed: " + std::to_string(i) + " of " + std::to_string(n));
    form_["txtEditFile"].setText(currentFile_);
    services::Loaded loaded = services::Loaded::NotWhole;
    step([&] { loaded = file_.storeFile(currentFile_); });
    // A file not read whole is never rewritten from the part that was read.
    if (loaded == services::Loaded::BackupFailed) {
        report.push_back("  Not rewritten: no backup generation of this file could be made.");
        return FileRun::LeftAlone;
    }
    if (loaded == services::Loaded::NotWhole) {
        report.push_back("  Not rewritten: this file could not be read whole.");
        return FileRun::LeftAlone;
    }
    int tab = form_["tabEdit"].tab();
    const TabEdit& edit = edits_[static_cast<std::size_t>(tab)];
    EditPass pass{form_, file_.table(), report, counters_, currentFile_, i, links_.options};
    if (edit) step([&] { edit(pass); });
    if (form_["txtEditFile"].text().empty()) return FileRun::Stopped;
    if (form_["chkEditBackup"].value() == 1 || counters_.fileChangeCount > 0)
        step([&] { file_.writeFile(currentFile_); });
    counters_.runTotal += counters_.fileChangeCount;
    return FileRun::Processed;
}

}  // namespace kiv::editor
