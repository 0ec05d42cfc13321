/*
 * Lists each music file of the selection as text and reports on the run. The constructor builds
 * the form and ties its buttons to the methods. run() reads the choices and the selection once,
 * then hands the files one by one to listOne(), which refuses a listing name that is taken or is
 * an input, or else has listFile() fill a string and writes it out. During listFile() events are
 * still served, so a click can reach pressReturn(), which leaves its wish in cancelFlag_ for the
 * callback to find.
 */
#include "control/maintenance/pmx_panel.h"

#include "control/services/form_parts.h"

#include "common/date_time_text.h"
#include "common/launch/help_and_engine.h"
#include "common/music/files_tmp.h"
#include "common/music/music_reader.h"
#include "common/placement/panel_placement.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"

#include <algorithm>

namespace kiv::maintenance {
namespace {

using forms::Event;
using forms::Kind;
using namespace forms::parts;
using platform::kCritical;
using platform::kInformation;

// The height with the window frame: load() passes it on whole, while pmxForm() takes off what
// frameHeight() gives for the client area.
constexpr int kPmxHeight = 6660;
// The error number of a file that cannot be written (path/file access error).
constexpr int kFileAccessError = 75;

// The button names must be those given to the controls in pmxForm(), since the strings are the
// only link between the two.
services::PanelSelectionRow pmxSelection() {
    return {.selectButton = "cmdPMXselectFiles",
            .viewButton = "cmdPMXviewEditNames",
            .prompt = "Select PMX file(s)",
            .enabledBySelection = {"cmdPMXviewEditNames"},
            .enabledByView = {"cmdPMXviewEditNames"},
            .loadEnables = false,
            .toolTipSetsView = true,
            .dropEmptiesNames = true,
            .dropTakesFilesTmp = true,
            .dropErrorNamesTheFile = true};
}

using kiv::platform::fatal;

}  // namespace

forms::FormDef pmxForm() {
    // Controls placed in fmt or file count their position from the corner of that frame, not of
    // the form: the file bar at 1050 ends at 1290, within the frame's height of 1500.
    Place form{};
    Place fmt{"fraPMXformat", 0};
    Place file{"fraPMXCurrentFile", 0};
    std::vector<forms::ControlDef> c{
        button("cmdPMXselectFiles", "Select file(s)", form, {240, 240, 1600, 375},
               "A fast way to create a names file is to drop a selection from Explorer to this button."),
        button("cmdPMXviewEditNames", "View names", form, {1960, 240, 1600, 375}),
        button("cmdPmxRun", "Run", form, {3680, 240, 1600, 375}),
        button("cmdPmxReturn", "Return", form, {5400, 240, 1600, 375}),
        button("cmdPMXhelp", "Help", form, {7120, 240, 1000, 375}),
        frame("fraPMXformat", "Output format", form, {240, 840, 2400, 1000}),
        option("optPMXformatTab", "Tabular", fmt, {120, 300, 2000, 255}),
        option("optPMXformatCondensed", "Condensed", fmt, {120, 600, 2000, 255}, true),
        check("chkPMXcomment", "Add comment", form, {2880, 900, 2400, 255}),
        check("chkPMXshow", "Show result", form, {2880, 1200, 2400, 255}),
        check("chkPMXreport", "View report", form, {2880, 1500, 2400, 255}),
        frame("fraPMXCurrentFile", "File being processed", form, {240, 2100, 7880, 1500}),
        label("panPMXFileName", "", file, {120, 300, 7600, 255}),
        placed(Kind::ProgressBar, "panPMXFloodRun", {}, file, {120, 700, 7600, 240}),
        placed(Kind::ProgressBar, "panPMXFloodFile", {}, file, {120, 1050, 7600, 240}),
    };
    // clang-format off
    forms::FormDef def{.name = "frmPmx", .caption = "KIV - PMX", .clientWidth = 8400,
                       .border = forms::Border::Fixed, .controls = std::move(c)};
    // clang-format on
    def.clientHeight = kPmxHeight - forms::frameHeight(def);
    return def;
}

// links is moved from first, so everything after it has to use links_. The selection is built on
// form_ and links_, so both must stay declared before it in the class.
PmxPanel::PmxPanel(PanelLinks links)
    : links_(std::move(links)),
      form_(pmxForm()),
      selection_(form_, pmxSelection(), {links_.shell, links_.options, links_.names}) {
    wireFilePanel(form_, links_, selection_);
    // The handlers hold this, so the panel has to stay at its address as long as its form can
    // raise events.
    form_.on(Event::Load, [this] { load(); });
    form_.on("cmdPmxRun", Event::Click, [this] { run(); });
    form_.on("cmdPmxReturn", Event::Click, [this] { pressReturn(); });
    form_.on("cmdPMXhelp", Event::Click, [this] { launch::Help("PMX", links_.shell.osCode); });
}

void PmxPanel::load() {
    services::openPanel(form_, links_.shell, links_.launcher.hide, kPmxHeight);
    form_["optPMXformatCondensed"].setValue(1);
    form_["cmdPmxReturn"].setCaption("Return");
    selection_.load();
    form_["cmdPMXhelp"].setEnabled(platform::fileExists(services::inStartFolder(links_.shell, "KIVCNTRL.HLP")));
}

// One button with two tasks. During a run it only sets the flag and leaves the form loaded,
// because run() is still on the call stack and goes on using the controls. The caption changes at
// once, but until run() ends running_ stays true, so a second press cancels again and does not
// close the form.
void PmxPanel::pressReturn() {
    forms::showPointer(forms::kPointerDefault);
    if (running_) {
        cancelFlag_ = "cancel";
        form_["cmdPmxReturn"].setCaption("Return");
        return;
    }
    form_.unload();
    // Brings back the launcher that load() had hidden through openPanel().
    services::call(links_.launcher.show);
}

void PmxPanel::setRunning(bool on) {
    running_ = on;
    for (const char* b : {"cmdPmxRun", "cmdPMXselectFiles", "cmdPMXviewEditNames"}) form_[b].setEnabled(!on);
    form_["cmdPmxReturn"].setCaption(on ? "Cancel" : "Return");
}

void PmxPanel::run() {
    // Events are served in the middle of a run, so a second call could arrive before the first has
    // returned; it would clear written_ and inputs_ under it.
    if (running_) return;
    setRunning(true);
    const RunChoices choices{.tabular = form_["optPMXformatTab"].value() == 1,
                             .comments = form_["chkPMXcomment"].value() == 1,
                             .showListing = form_["chkPMXshow"].value() == 1,
                             .showReport = form_["chkPMXreport"].value() == 1};
    // A cancel left over from an earlier run would stop this one at its first file.
    cancelFlag_.clear();
    written_.clear();
    // Must come before the count, the longest name and the inputs are taken, as all of them come
    // from this table.
    selection_.readNames();
    const names::NamesTable& names = links_.names;
    const int n = names.count;
    // At least 11, so that the unsigned width - 11 below cannot wrap. With a longest name of 14,
    // the heading is 10 + 3 + 2 = 15 characters before "Output Path", the same as a padded name
    // and its blank.
    std::size_t width = std::max<std::size_t>(names.longestName.size(), 11);
    // Has to precede the emptying of the report file below: when the report is itself one of the
    // selected files, the program ends here with that file intact.
    std::string reportPath = services::runReport(links_.shell, "KIVPMX.PRN", names.names);
    inputs_ = platform::RunInputs(names.names);
    if (!platform::replaceFile(reportPath, {}))
        fatal("Open error in FRMPMX " + reportPath + ", Error code= " + std::to_string(kFileAccessError));
    platform::LocalDateTime now = platform::now();
    std::vector<std::string> report{
        "PMX File creation " + dateText(now) + " " + timeText(now),
        " ",
        "Input Path" + std::string(width - 11, ' ') + "  Output Path",
        "----------" + std::string(width - 11, '-') + "  -----------",
    };
    forms::Control& runBar = form_["panPMXFloodRun"];
    runBar.setVisible(n > 1);
    runBar.setValue(0);
    bool cancelled = false;
    for (int i = 1; i <= n && !cancelled; ++i) {
        // A file skipped with a message counts as done and moves the bar; only a cancel ends the
        // loop early.
        cancelled = !listOne(i, width, report, choices);
        if (!cancelled) runBar.setValue(static_cast<int>(percentOf(i, n)));
    }
    runBar.setValue(0);
    setRunning(false);
    report.push_back(" ");
    report.push_back("Number of files processed: " + std::to_string(n));
    if (cancelled) report.push_back("(Processing interrupted by user)");
    platform::replaceFile(reportPath, reportText(report));
    if (choices.showReport) services::viewFile(links_.shell, reportPath);
    platform::removeFile(reportPath);
}

bool PmxPanel::listOne(int i, std::size_t width, std::vector<std::string>& report, const RunChoices& choices) {
    const std::string path = links_.names.names[static_cast<std::size_t>(i - 1)];
    form_["fraPMXCurrentFile"].setCaption(fileOfFiles(i, links_.names.count));
    form_["panPMXFileName"].setCaption(path);
    // Blanks at the end and case are ignored, so "x.pmx " is caught too. The report so far is
    // saved first, because fatal() ends the program and run() never gets to write it.
    if (upperCase(trimRight(path)).ends_with(".PMX")) {
        platform::replaceFile(services::inStartFolder(links_.shell, "KIVPMX.PRN"), reportText(report));
        fatal("Input file to create PMX may not have .PMX suffix");
    }
    std::string listing = listingPath(path);
    std::string line = padRight(path, width) + " " + listing;
    // Two inputs whose names differ only after their first "." share one listing
    // name: the later one is reported and not listed, so no listing of this run is lost.
    auto earlier = written_.find(upperCase(listing));
    // Looked up in upper case, since names that differ only in case mean the same file.
    if (earlier != written_.end()) {
        report.push_back(line + " (not written: already the listing of " + earlier->second + ")");
        platform::msgBox("The listing " + listing + " was already written in this run for " + earlier->second +
                             ".\r\n" + path + " is not listed.",
                         kInformation);
        return true;
    }
    // A listing that is a file of the selection on disk (a link) is never written over it.
    if (auto input = inputs_.replacedBy(listing)) {
        report.push_back(line + " (not written: it is the input " + *input + ")");
        platform::msgBox(platform::replacesInputText(listing, *input) + "\r\n" + path + " is not listed.",
                         kInformation);
        return true;
    }
    report.push_back(line);
    // Entered only after both checks, so a refused name is never given as the listing of a file
    // that was not listed.
    written_.emplace(upperCase(listing), path);
    forms::Control& fileBar = form_["panPMXFloodFile"];
    forms::BusyPointer busy;
    ListingOptions options{.form = choices.tabular ? NumberForm::Tabular : NumberForm::Condensed,
                           .comments = choices.comments,
                           .workFile = music::namesFilesTmp(path, music::FilesTmpRule::AnyCase)};
    std::string text;
    ListingEnd end = listFile(path, music::readMusicBytes(path), options, text,
                              {.progress = [&fileBar](int percent) { fileBar.setValue(percent); },
                               .cancelled =
                                   [this] {
                                       // Without this the click on Cancel would wait until the
                                       // listing was finished, and the flag could not change in
                                       // between.
                                       forms::doEvents();
                                       return !cancelFlag_.empty();
                                   }});
    // Ends the busy pointer before a message or the viewer can come up.
    busy.done();
    if (end == ListingEnd::StructuralError)
        platform::msgBox("Structural error in MUS file. Try to recover with KivValid/KivRecover.", kInformation);
    // Written whatever the end was: after a structural error the file holds the items before the
    // break, and a cancelled listing is written before the run stops.
    if (!platform::replaceFile(listing, text))
        fatal("Open error on file " + listing + ", Error code= " + std::to_string(kFileAccessError));
    if (end == ListingEnd::Cancelled) return false;
    if (choices.showListing) services::viewFile(links_.shell, listing);
    return true;
}

}  // namespace kiv::maintenance
