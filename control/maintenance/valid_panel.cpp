/*
 * Checks the selected MUS files one after another and shows a report with a line for each file
 * checked. The constructor wires the buttons; run() writes the heading, calls validateFile for
 * each name in the shared names table and closes with the totals. validateFile gives inputValidate
 * a set of callbacks for messages, progress, cancelling and recovery. The Return button serves as
 * Cancel during a run: pressReturn then just sets cancelFlag_, which the check sees when it polls,
 * since that callback also lets waiting clicks through.
 */
#include "control/maintenance/valid_panel.h"

#include "control/services/form_parts.h"

#include "common/date_time_text.h"
#include "common/file_paths.h"
#include "common/launch/help_and_engine.h"
#include "common/placement/panel_placement.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/folder_walk.h"
#include "platform/forms/application.h"
#include "platform/forms/controls_locked.h"
#include "platform/forms/palette.h"
#include "platform/process.h"
#include "platform/program_end.h"
#include "platform/regional.h"
#include "platform/replacing_file.h"

#include <algorithm>

namespace kiv::maintenance {
namespace {

using forms::Event;
using forms::Kind;
using namespace forms::parts;
using platform::kCritical;
using platform::kExclamation;
using platform::kInformation;

constexpr int kValidHeight = 6660;  // twips, on an "XP" platform
using kiv::forms::kYellow;
constexpr const char* kReportName = "KIVVALID.PRN";

services::PanelSelectionRow validSelection() {
    // These names must match the controls in validForm; they are plain strings, so a renamed
    // control is not noticed when compiling.
    return {.selectButton = "cmdValidateSelect",
            .viewButton = "cmdValidateView",
            .enabledBySelection = {"cmdValidateView", "cmdValidateRun"},
            .enabledByView = {"cmdValidateView", "cmdValidateRun"},
            .fileField = "panValidFileName"};
}

// The size column: the length in digits, "XXXXXXX" beyond seven of them.
std::string sizeColumn(std::optional<std::int64_t> size) {
    // A missing size gives seven blanks and keeps the later columns in place. 1234567 still fits,
    // 12345678 becomes the row of X.
    std::string text = size ? std::to_string(*size) : std::string();
    if (text.size() > 7) text = "XXXXXXX";
    return padRight(text, 7);
}

std::string nameColumn(const std::string& path) {
    // A path without a backslash is taken whole as the name.
    auto slash = path.rfind('\\');
    return padRight(slash == std::string::npos ? path : path.substr(slash + 1), 12);
}

// The regional settings the date column is written in, read once a run.
struct DateColumn {
    platform::RegionalFormat format = platform::regionalFormat();
    std::string dateSeparator = platform::intlValue("sDate");
    std::string timeSeparator = platform::intlValue("sTime");

    std::string of(std::optional<std::int64_t> seconds) const {
        // Without a time, an empty text goes to EditDateTime, so a file whose time cannot be read
        // still gets its line.
        std::string system =
            seconds ? platform::regionalDateTimeText(platform::localDateTime(*seconds), format) : std::string();
        return EditDateTime(system, dateSeparator, timeSeparator);
    }
};

}  // namespace

forms::FormDef validForm() {
    Place form{};
    Place file{"fraValidFile", 0};
    std::vector<forms::ControlDef> c{
        button("cmdValidateSelect", "Select file(s)", form, {240, 240, 1600, 375},
               "A fast way to create a names file is to drop a selection from Explorer to this button."),
        button("cmdValidateView", "View names", form, {1960, 240, 1600, 375}),
        button("cmdValidateRun", "Run", form, {3680, 240, 1600, 375}),
        button("cmdValidateReturn", "Return", form, {5400, 240, 1600, 375}),
        button("cmdValidHelp", "Help", form, {7120, 240, 1000, 375}),
        frame("fraValidFile", "File being processed", form, {240, 840, 7880, 1500}),
        field("panValidFileName", file, {120, 300, 7600, 285}),
        placed(Kind::ProgressBar, "panValidFloodRun", {}, file, {120, 700, 7600, 240}),
        placed(Kind::ProgressBar, "panValidFloodFile", {}, file, {120, 1050, 7600, 240}),
        label("Label1", "Max. staff range", form, {240, 2520, 1800, 255}),
        field("txtValidRange", form, {2160, 2500, 800, 285}),
        label("Label2",
              "If file selection fails when dropping a name on the 'Select file(s)' button because the MUS format "
              "is said to be invalid you can still select the file by pressing that button, then select.",
              form, {240, 3000, 7880, 800}),
    };
    // Entries are addressed by position: 6 is panValidFileName and 8 is panValidFloodFile. A
    // control inserted before them in the list shifts both numbers.
    c[6].backColor = kYellow;
    // Hidden until validateFile has a file to check in full.
    c[8].visible = false;
    forms::FormDef def{.name = "frmValid",
                       .caption = "KivValid - MUS file validation and recovery",
                       .clientWidth = 8400,
                       .border = forms::Border::Fixed,
                       .controls = std::move(c)};
    // kValidHeight is the outer height, so the frame is taken off to get the client area.
    def.clientHeight = kValidHeight - forms::frameHeight(def);
    return def;
}

ValidPanel::ValidPanel(PanelLinks links)
    : links_(std::move(links)),
      form_(validForm()),
      selection_(form_, validSelection(), {links_.shell, links_.options, links_.names}) {
    // selection_ is built from form_ and links_, so the class must declare it after both. From
    // here on links_ is the one to use, as the parameter has been moved from.
    wireFilePanel(form_, links_, selection_);
    // The handlers hold this, so the panel must stay at its address as long as the form can raise
    // events.
    form_.on(Event::Load, [this] { load(); });
    form_.on("cmdValidateRun", Event::Click, [this] { run(); });
    form_.on("cmdValidateReturn", Event::Click, [this] { pressReturn(); });
    form_.on("cmdValidHelp", Event::Click, [this] { launch::Help("MUS file validation", links_.shell.osCode); });
}

void ValidPanel::load() {
    services::openPanel(form_, links_.shell, links_.launcher.hide, kValidHeight);
    form_["cmdValidateReturn"].setCaption("Return");
    selection_.load();
    // Shows the range from the options; validateFile passes the option itself to the check.
    form_["txtValidRange"].setText(std::to_string(links_.options.staffRange));
}

void ValidPanel::pressReturn() {
    // During a run the form must stay open, because run() is still working with its controls
    // further up the call stack. The press leaves a mark and returns; another press after the run
    // closes the panel.
    if (running_) {
        cancelFlag_ = "cancel";
        form_["cmdValidateReturn"].setCaption("Return");
        return;
    }
    form_.unload();
    services::call(links_.launcher.show);
}

void ValidPanel::run() {
    // The check lets events through while it works, so a second start could arrive in the middle
    // of a run.
    if (running_) return;
    form_["cmdValidateRun"].setEnabled(false);
    form_["cmdValidateReturn"].setCaption("Cancel");
    // A cancel from an earlier run would otherwise stop this one at its first file.
    cancelFlag_.clear();
    std::string reportPath = services::runReport(links_.shell, kReportName, links_.names.names);
    // The report is shown and deleted when the run ends: it is written whole and
    // atomically, without waiting for the disk.
    if (!platform::replaceFileUnsynced(reportPath, {})) {
        platform::fatal("File " + reportPath + " could not be opened for output. Hit OK to abort.");
    }
    // From here on, Return means Cancel.
    running_ = true;
    // The run reads the selection to its end: nothing may change it meanwhile.
    std::optional<forms::ControlsLocked> locked(
        std::in_place, form_, std::initializer_list<std::string_view>{"cmdValidateSelect", "cmdValidateView"});
    const names::NamesTable& names = links_.names;
    const int n = names.count;
    // At least 4, the length of the heading "Path". The heading is padded with width - 4 blanks,
    // and that unsigned difference would wrap for a smaller width.
    std::size_t width = std::max<std::size_t>(names.longestName.size(), 4);
    platform::LocalDateTime now = platform::now();
    // The report's lines are written as they are made; it replaces the empty
    // report once whole, at the end.
    platform::ReplacingFile report(reportPath, platform::ReplacingFile::Sync::Unsynced);
    report.writeLine("MUS File validation " + dateText(now) + " " + timeText(now));
    report.writeLine(" ");
    report.writeLine("Filename       Date       Time        Size Itms Path" + std::string(width - 4, ' ') + " Creator");
    report.writeLine("------------ --/--/---- --:--:-----  ----- ---- " + std::string(width, '-') + " -------");
    forms::Control& runBar = form_["panValidFloodRun"];
    // With a single file, the bar over the whole run would tell nothing.
    runBar.setVisible(n > 1);
    runBar.setValue(0);
    std::int32_t total = 0;
    bool cancelled = false;
    // Differs from i after a Cancel: the file that was interrupted has no line and is not counted.
    int checked = 0;  // the files that got their line
    const DateColumn dates;
    platform::PathReads reads;
    for (int i = 1; i <= n && !cancelled; ++i) {
        // validateFile returns false only for a cancelled run; a damaged or unreadable file does
        // not end the loop by itself.
        cancelled = !validateFile(i, reads, report, total,
                                  [&dates](std::optional<std::int64_t> modified) { return dates.of(modified); });
        if (!cancelled) ++checked;
    }
    runBar.setValue(0);
    form_["cmdValidateReturn"].setCaption("Return");
    form_["cmdValidateRun"].setEnabled(true);
    // Released here and not at the end of the function, so the buttons are free again before the
    // report is shown.
    locked.reset();
    running_ = false;
    // The Itms column begins after 43 characters in the dashed heading line, which puts this rule
    // under it.
    report.writeLine(std::string(43, ' ') + "----");
    // The files the run checked: after a Cancel, fewer than the selection holds.
    report.writeLine(std::string(42, ' ') + padRight(std::to_string(total), 5) + ", " + std::to_string(checked) +
                     " file(s)");
    if (cancelled) report.writeLine("(Processing interrupted by user)");
    // Until this call the path still holds the empty report, so it has to come before the viewer.
    report.commit();
    services::viewFile(links_.shell, reportPath);
    // Follows the viewer at once, so viewFile must have finished with the file when it returns.
    platform::removeFile(reportPath);
}

bool ValidPanel::validateFile(int i, platform::PathReads& reads, platform::ReplacingFile& report, std::int32_t& total,
                              const std::function<std::string(std::optional<std::int64_t> modified)>& dateColumn) {
    const names::NamesTable& names = links_.names;
    // Files are numbered from 1 for the captions and percentages, while the names are stored from
    // 0.
    const std::string path = names.names[static_cast<std::size_t>(i - 1)];
    form_["fraValidFile"].setCaption(fileOfFiles(i, names.count));
    form_["panValidFileName"].setText(path);
    std::size_t width = std::max<std::size_t>(names.longestName.size(), 4);
    // One open of a file gives both columns and the bytes a check reads (no
    // further than a walk can; the size column takes the file's own size).
    // Anything but a file still shows its date.
    platform::OpenFolder::FileStart file = reads.readStart(path, music::kWalkedBytes);
    std::optional<std::int64_t> size, modified;
    if (file.facts) {
        size = file.facts->size;
        modified = file.facts->modified;
    } else {
        modified = platform::modifiedTime(path);
    }
    // Built before the check and used by both kinds of line, so the columns agree.
    std::string head = nameColumn(path) + " " + dateColumn(modified) + sizeColumn(size);
    std::string tail = " " + padRight(path, width) + " ";
    std::optional<std::string> bytes = std::move(file.bytes);
    // Such a file is recognised from the bytes already read and skips the check. It gets dashes
    // for the item count and adds nothing to the total, but returns true and so counts as checked.
    if (bytes && IsFinale(*bytes) == "Finale") {
        report.writeLine(head + " ----" + tail + "is a Finale file");
        return true;
    }
    form_.setHeight(placement::heightForPlatform(kValidHeight, links_.shell.osCode));
    forms::Control& fileBar = form_["panValidFloodFile"];
    fileBar.setVisible(true);
    forms::BusyPointer busy;
    // The callbacks refer to locals of this function, so they may be used only until inputValidate
    // returns.
    CheckUi ui{
        .inform = [](const std::string& text) { platform::msgBox(text, kInformation); },
        .ask =
            [](const std::string& text) {
                return platform::msgBox(text, platform::kYesNo + kExclamation) == platform::Answer::Yes;
            },
        .recover = [this, &path](const RecoveryOffer& offer) { RecoverMUS(path, offer); },
        .progress = [&fileBar](int percent) { fileBar.setValue(percent); },
        .cancelled =
            [this] {
                // Events come first, then the flag: a click on Cancel that is still waiting is
                // handled here and takes effect in the same poll.
                forms::doEvents();
                return !cancelFlag_.empty();
            },
    };
    // The bytes are handed over and must not be used below. They may be absent when the file could
    // not be read.
    CheckResult result = inputValidate(path, std::move(bytes), links_.options.staffRange, ui);
    busy.done();
    // Two ways to stop: a check that was discontinued adds this remark, and the file still gets
    // its line and the run goes on. A set cancelFlag_ ends the run without a line for this file.
    if (result.discontinued) report.writeLine("(Processing discontinued by user)");
    if (!cancelFlag_.empty()) return false;
    total += result.items;
    form_["panValidFloodRun"].setValue(static_cast<int>(percentOf(i, names.count)));
    // The count is padded to five characters, as wide as the dashes in the line for a Finale file.
    report.writeLine(head + padRight(std::to_string(result.items), 5) + tail + result.creatorText);
    return true;
}

// Offers the file to the recovery program with the items that can be read. The
// program gets the path and the count as its command text, with no shell
// between: a path with blanks or shell characters stays one path.
void ValidPanel::RecoverMUS(const std::string& path, const RecoveryOffer& offer) {
    // The share of the word count that the whole items hold; a word count smaller
    // than the file does not make it more than all.
    int share = percentCut(offer.wordsRead, offer.wordCount);
    // With 900 of 1200 words read, the question speaks of 75%.
    std::string question{"At least "};
    question += std::to_string(share) + "% (the first " + std::to_string(offer.items) +
                " items), and may be more can be recovered from file " + path + "\r\nAttempt recovery?";
    // Any answer but OK leaves the file as it is.
    if (platform::msgBox(question, platform::kOKCancel + kExclamation) != platform::Answer::OK) return;
    std::string program = services::inStartFolder(links_.shell, "KIVRECOV.EXE");
    std::string arguments = path + " " + std::to_string(offer.items);
    // Tested before the start, so that the message can give the user the complete command instead.
    if (!FileExists(program)) {
        platform::msgBox("Program " + program +
                             " not located.\r\nRecovery cannot be done.\r\nThe command string is:\r\n" + program + " " +
                             arguments,
                         kInformation);
        return;
    }
    // This runs inside the recover callback, so the check of the file waits until the recovery
    // program has ended.
    platform::runAndWait(program, arguments);
}

}  // namespace kiv::maintenance
