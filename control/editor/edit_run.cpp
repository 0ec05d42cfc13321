// The batch editor's Run: the checks of the selected tab, then the run loop
// over the selection with its report KIVEDIT.PRN; the same frame serves the
// buttons that run their own loop.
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

using kiv::platform::kInformation;

// An unexpected error inside one step abandons that step; the loop goes on.
template <class F>
void step(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
    }
}

[[noreturn]] void reportFailed(const std::string& path) { platform::fatal("Failed to open " + path + " for output"); }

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
    forms::BusyPointer busy;
    Edit();
}

void EditorPanel::Edit() {
    // The selected tab is read anew for each file.
    FileLoop tabEdit{.edit = [this](EditPass& pass) {
        const TabEdit& edit = edits_[static_cast<std::size_t>(form_["tabEdit"].tab())];
        if (edit) edit(pass);
    }};
    const settings::ProjectOptionValues& o = links_.options;
    reportedRun("KIV Edit run ", tabEdit,
                [this, &o] { return summaryLines(form_, counters_, o.plateNumberFont + o.plateNumber); });
}

// While a run goes on, nothing else starts one or leaves the panel.
EditorPanel::RunGuard::RunGuard(forms::Form& form) : form_(form) {
    for (std::size_t i = 0; i < kBusy.size(); ++i) {
        before_[i] = form_[kBusy[i]].enabled();
        form_[kBusy[i]].setEnabled(false);
    }
    form_["tabEdit"].setEnabled(false);
}

EditorPanel::RunGuard::~RunGuard() {
    form_["tabEdit"].setEnabled(true);
    // Select and View come back in any case; Run and Return as they were.
    for (std::size_t i = 0; i < kBusy.size(); ++i) form_[kBusy[i]].setEnabled(i < 2 || before_[i]);
}

void EditorPanel::idleFrame() {
    form_["fraEditCurrent"].setCaption("File being processed");
    form_["txtEditFile"].setText({});
    form_["lblEditAct"].setCaption({});
}

void EditorPanel::reportedRun(std::string_view title, const FileLoop& loop,
                              const std::function<std::vector<std::string>()>& summary) {
    std::optional<RunGuard> guard(std::in_place, form_);
    selection_.readNames();
    counters_ = RunCounters{};
    std::string path = services::runReport(links_.shell, kReportName, links_.names.names);
    if (!platform::replaceFile(path, {})) {
        reportFailed(path);
    }
    platform::LocalDateTime now = platform::now();
    std::vector<std::string> report = reportHeader(dateText(now), timeText(now), links_.names.longestName, title);
    ReportFile file(path, report);
    if (!file.flush()) reportFailed(path);
    const int n = links_.names.count;
    int processed = 0;
    for (int i = 1; i <= n; ++i) {
        FileRun outcome = processFile(i, report, loop);
        file.flush();
        if (outcome == FileRun::Stopped) break;
        if (outcome == FileRun::Processed) ++processed;
    }
    idleFrame();
    report.push_back(" ");
    step([&] {
        for (std::string& line : summary()) report.push_back(std::move(line));
    });
    guard.reset();
    report.push_back(" ");
    // The files the loop went through to their end: neither a file left alone nor,
    // in a stopped run, the file it stopped at and those after it.
    report.push_back("Number of files processed: " + std::to_string(processed));
    if (!file.flush()) {
        reportFailed(path);
    }
    services::viewFile(links_.shell, path);
    platform::removeFile(path);
}

std::int32_t EditorPanel::ownLoop(const FileLoop& loop) {
    RunGuard guard(form_);
    counters_ = RunCounters{};
    std::vector<std::string> unreported;  // these loops write no report
    for (int i = 1; i <= links_.names.count; ++i)
        if (processFile(i, unreported, loop) == FileRun::Stopped) break;
    idleFrame();
    return counters_.runTotal;
}

// One file of a run.
EditorPanel::FileRun EditorPanel::processFile(int i, std::vector<std::string>& report, const FileLoop& loop) {
    const int n = links_.names.count;
    counters_.fileChangeCount = 0;
    currentFile_ = links_.names.names[static_cast<std::size_t>(i - 1)];
    report.push_back(currentFile_);
    if (loop.progressCaption)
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
    EditPass pass{form_, file_.table(), report, counters_, currentFile_, i, links_.options, &relations_};
    step([&] { loop.edit(pass); });
    if (form_["txtEditFile"].text().empty()) return FileRun::Stopped;
    if (loop.alwaysRewrite || form_["chkEditBackup"].value() == 1 || counters_.fileChangeCount > 0) {
        std::optional<std::string> target = loop.target ? loop.target(currentFile_) : currentFile_;
        if (target) step([&] { file_.writeFile(*target); });
    }
    counters_.runTotal += counters_.fileChangeCount;
    return FileRun::Processed;
}

}  // namespace kiv::editor
