// The run of Analyze and Run over the EPS selection, and the PCSEND buttons.
#include "ledger_panel.h"
#include "ledger_rewrite.h"
#include "ledger_scan.h"
#include "ledger_selection.h"

#include "common/file_paths.h"
#include "common/launch/run_and_wait.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/run_inputs.h"
#include "platform/text_lines.h"

#include <optional>
#include <vector>

namespace kivledger {
namespace eps = kiv::eps;
namespace fm = kiv::forms;
namespace platform = kiv::platform;

namespace {

double number(fm::Form& f, std::string_view control) { return kiv::vbVal(f[control].text()); }

// The first chosen option in this order decides. With none chosen the rule is None: ledger lines
// stay as they are, while collected marks are still made blank.
RewriteSettings rewriteSettings(fm::Form& f) {
    RewriteSettings s;
    s.rule = f["optFixed"].value() == 1             ? LengthRule::Fixed
             : f["optRelativePercent"].value() == 1 ? LengthRule::RelativePercent
             : f["optRelativePlus"].value() == 1    ? LengthRule::RelativePlus
                                                    : LengthRule::None;
    s.fixedPixels = number(f, "txtFixedNumberPixels");
    s.percent = static_cast<float>(number(f, "txtPercent"));
    // Kept as typed for the audit note; the length is worked from the number.
    s.percentText = f["txtPercent"].text();
    s.plusMinus = number(f, "txtPlusMinus");
    s.graceRelation = number(f, "txtGrace");
    s.audit = f["chkAudit"].value() == 1;
    return s;
}

// The first numbered output that is one of the inputs on disk, however either
// is spelt, in the order of the outputs.
std::optional<platform::RunInputs::Clash> outputOverAnInput(const std::vector<std::string>& names) {
    std::vector<std::string> outputs;
    outputs.reserve(names.size());
    // The number must be the one the run gives the same file, its place in the selection from 1;
    // otherwise this would test names the run does not write.
    for (std::size_t i = 0; i < names.size(); ++i) outputs.push_back(numberedOutput(names[i], static_cast<int>(i) + 1));
    return platform::RunInputs(names).firstClash(outputs);
}

}  // namespace

// The clash tests come first, then the summary and trace are set up, the selection is worked
// through, and last the reports are shown. An analysis writes no EPS file, so it skips the test of
// numbered outputs.
void LedgerPanel::runSelection(bool analyzeOnly) {
    fm::Form& f = frame_.form();
    const std::vector<std::string> names = frame_.selection();
    const int n = static_cast<int>(names.size());
    bool numbered = !analyzeOnly && f["optOutputOverwrite"].value() != 1;
    // A numbered output must never be written over a file still to be read.
    if (numbered)
        if (auto clash = outputOverAnInput(names)) {
            platform::msgBox("The numbered output file " + clash->output +
                                 " is also a selected input file: " + clash->input +
                                 "\r\n"
                                 "Select other files, or choose 'Overwrite original'.",
                             platform::Icon::Information);
            // Up to here nothing has been written, so the user can choose again with the profile,
            // summary and trace as they were.
            return;
        }
    fm::BusyPointer busy;
    saveProfile();
    const eps::EpsPaths& paths = frame_.paths();
    // Making the trace below empties its file, so a selected input that is the same file must be
    // refused before that.
    if (auto refusal = platform::outputsOverInputs(names, {eps::inStartFolder(paths, kTrace)})) eps::fatal(*refusal);
    eps::SummaryReport summary(eps::inStartFolder(paths, kSummary), std::string(kSummary),
                               eps::summaryTitle("KivLedger - Ledger line adaptation EPS file - " + frame_.version()),
                               names);
    // A Cancel left from an earlier run must be cleared first, or this run would stop at its first
    // look.
    frame_.clearCancel();
    frame_.setCancel(true);
    LedgerTrace trace(eps::inStartFolder(paths, kTrace));
    // optBetween goes both to the scan, which collects marks only with it, and to the analysis;
    // the two must agree.
    SelectionSettings settings{
        .scan = {number(f, "txtMinStaffLine"), number(f, "txtMaxLedgerLine"), f["txtBeginEndMark"].text(),
                 f["optBetween"].value() == 1},
        .between = f["optBetween"].value() == 1,
        .minHorzPixel = number(f, "txtMinHorzPixel"),
        .rewrite = rewriteSettings(f),
        .analyzeOnly = analyzeOnly,
        .numbered = numbered,
        .version = frame_.version(),
    };
    SelectionHooks hooks{
        .fileStarted = [this](int i, int files, const std::string& path) { frame_.showFile(i, files, path); },
        .step =
            [&f](std::string_view text) {
                f["Label9"].setCaption(std::string(text));
                // Handling events here lets a press of Cancel come in, which the run sees at its
                // next look.
                fm::doEvents();
            },
        .bar = [&f](int value) { f["panFlood"].setValue(value); },
        .progress = [this](int percent) { frame_.showProgress(percent); },
        .cancelled = [this] { return frame_.cancelled(); },
    };
    // This comes back only when the whole selection has been worked through: a cancel, a fault in
    // a file or a file that cannot be opened ends the run inside.
    SelectionOutcome outcome = runLedgerSelection(names, settings, summary, trace, hooks);
    // An empty name means that no numbered output was written; the one from an earlier run is then
    // kept.
    if (!outcome.lastNumbered.empty()) generatedEps_ = outcome.lastNumbered;
    if (analyzeOnly) {
        summary.add("Contents of parameter file");
        summary.add("--------------------------");
        auto profile = platform::readLines(profilePath_);
        if (!profile) eps::InputOpenError(eps::openErrorNumber(profilePath_), profilePath_, "Phase2Analyze");
        for (const std::string& line : *profile) summary.add(line);
        summary.add("");
    }
    if (f["chkTrace"].value() == 1) frame_.viewFile(trace.path());
    // The summary is closed before it is shown, so the viewer finds all its lines.
    summary.close(n, {.emptyLine = false, .printed = true});
    frame_.viewFile(summary.path());
    f["fraCurrentFile"].setCaption("[File being processed]");
    f["txtCurrentFile"].setText("");
    busy.done();
    frame_.setCancel(false);
}

void LedgerPanel::definePcsend() {
    frame_.selectPrograms([this] { pcsendChosen(); });
}

void LedgerPanel::pcsendChosen() {
    const kiv::names::NamesTable& names = frame_.names();
    const std::string namesFile = frame_.paths().namesFile;
    // The count is tested first, since names[0] may be read only when there is a name. PCSEND.EXE
    // may stand anywhere in the path, in upper or lower case.
    if (names.count == 1 && kiv::upperCase(names.names[0]).find("PCSEND.EXE") != std::string::npos) {
        pcsendPath_ = names.names[0];
        if (platform::fileExists(namesFile)) platform::removeFile(namesFile);
        // The new path must be saved before fatal ends the program; what follows that call is for
        // a refused choice.
        saveProfile();
        platform::fatal(
            "You will have to restart the program.\r\nThe Print (PCSEND) buttons will be enabled.\r\n"
            "To reset the path to PCSEND set the Defaults.",
            platform::kInformation);
    }
    platform::msgBox(names.count == 1 ? "Invalid file selection. Path does not have PCSEND.EXE"
                                      : "Invalid file selection. None or more than one file selected.",
                     platform::Icon::None);
    if (platform::fileExists(namesFile)) platform::removeFile(namesFile);
    frame_.showSelection();
}

void LedgerPanel::sendNumbered() {
    if (!kiv::FileExists(pcsendPath_)) {
        platform::msgBox("Path to PCSEND not defined.", platform::Icon::Information);
        return;
    }
    std::vector<std::string> selected = frame_.selection();
    if (selected.empty()) {
        platform::msgBox("No EPS file selected.", platform::Icon::Information);
        return;
    }
    std::string folder = selected[0].substr(0, selected[0].rfind('\\') + 1);
    std::vector<std::string> paths, shown;
    for (const platform::FolderEntry& e : platform::listFolder(folder)) {
        std::string name = kiv::upperCase(e.name);
        // EPS00001.EPS has 12 characters, so the size test comes before the five digits are cut
        // out. Six-digit numbers pass too, and so do outputs of earlier runs, as the folder is
        // searched and not the last outcome.
        if (e.isFolder || name.size() < 12 || !name.starts_with("EPS") || !eps::IsDigits(name.substr(3, 5)) ||
            !name.ends_with(".EPS"))
            continue;
        paths.push_back(folder + name);
        shown.push_back(name);
    }
    present(paths, shown, true);
}

void LedgerPanel::sendSelected() {
    if (!kiv::FileExists(pcsendPath_)) {
        platform::msgBox("Path to PCSEND not defined.", platform::Icon::Information);
        return;
    }
    std::vector<std::string> selected = frame_.selection();
    present(selected, selected, false);
}

// `paths` and `shown` go in step: one index names the same file in both, so they must be equally
// long.
void LedgerPanel::present(const std::vector<std::string>& paths, const std::vector<std::string>& shown,
                          bool shortName) {
    fm::Form& f = frame_.form();
    int presented = 0;
    std::string last;
    std::string failed;
    const int n = static_cast<int>(paths.size());
    for (int i = 0; i < n; ++i) {
        f["fraCurrentFile"].setCaption("File " + std::to_string(i + 1) + " of " + std::to_string(n) +
                                       " being sent to printer");
        f["txtCurrentFile"].setText(shown[i]);
        fm::doEvents();
        // A file gone from the disk is passed over and counts neither as presented nor as failed.
        if (!kiv::FileExists(paths[i])) continue;
        // A PCSEND that did not start has presented nothing.
        if (kiv::launch::ExecCmd(pcsendPath_ + " " + paths[i], kiv::launch::kExecCmdMaximized) == -1) {
            failed += "\r\n" + paths[i];
            continue;
        }
        ++presented;
        last = shortName ? shown[i] : paths[i];
    }
    // Of three files, one gone and one that did not start leave one presented: the text names that
    // one and then lists the one that failed.
    std::string text = presented == 1 ? "File " + last + " was presented to PCSEND."
                                      : std::to_string(presented) + " files were presented to PCSEND.";
    if (!failed.empty()) text += "\r\nPCSEND did not start for:" + failed;
    platform::msgBox(text, platform::Icon::Information);
}

}  // namespace kivledger
