/*
 * Works on the files the last part extraction produced, which it knows from the records of a work
 * file in the start folder. Loading reads that file and captions and enables the buttons
 * accordingly. Reduction and deletion read it afresh and first narrow the records to part files of
 * this extraction, telling the user what was passed over. PAGE runs on the list taken at loading,
 * and its result can then be opened in SCORE. While files are being rewritten, a shared busy flag
 * makes the buttons ignore clicks.
 */
#include "control/companions/whole_panel.h"

#include "control/companions/whole_rest_reduction.h"
#include "control/companions/work_file.h"
#include "control/services/diagnostics_box.h"
#include "control/services/form_parts.h"

#include "common/file_paths.h"
#include "common/launch/page_run.h"
#include "common/launch/run_and_wait.h"
#include "common/placement/panel_placement.h"
#include "common/settings/project_options.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"
#include "platform/win_path.h"

#include <algorithm>
#include <cmath>

namespace kiv::companions {
namespace {

using forms::Event;
using platform::Icon;
using namespace forms::parts;

constexpr int kWholeHeight = 6660;  // twips, on an "XP" platform
const Place kPanel{};

using kiv::platform::inform;

std::string count(long n) { return std::to_string(n); }

}  // namespace

// clang-format off
forms::FormDef wholeForm() {
    // Controls that depend on an extraction or on an outside program start disabled, with "[...]"
    // where load or page puts in the names.
    std::vector<forms::ControlDef> c{
        disabled(label("lblWholeFiles", "Last KivSplit execution generated file(s) [...]", kPanel, {240, 240, 9000, 255})),
        disabled(label("lblWholeCandidates", "Number of whole rest which may be candidate for reduction: [...]", kPanel, {240, 600, 9000, 255})),
        disabled(button("cmdWholeScoreExtract", "SCORE [...]", kPanel, {240, 1080, 3000, 375})),
        disabled(button("cmdWholeDeleteAll", "Delete [...]", kPanel, {3480, 1080, 3000, 375})),
        disabled(button("cmdWholeRun", "Whole rest processing", kPanel, {240, 1620, 3000, 375})),
        checked(check("chkWhole1over", "1 over single rest", kPanel, {3480, 1560, 3000, 255},
                      "During whole rest processing, set '1' on single bar rests.")),
        checked(check("chkWholeLong", "Long multibar rests", kPanel, {3480, 1860, 3000, 255},
                      "During whole rest processing, replace whole rest by long multibar rest.")),
        check("chkWholeEuropean", "European style rest (2-9)", kPanel, {3480, 2160, 3000, 255}),
        frame("fraWholeFile", "File being processed", kPanel, {240, 2580, 9000, 1020}),
        field("txtWholeFile", {"fraWholeFile", 0}, {120, 260, 8760, 285}),
        placed(forms::Kind::ProgressBar, "panWholeFloodFile", {}, {"fraWholeFile", 0}, {120, 620, 8760, 255}),
        frame("Frame1", "Initial directory (current directory when executing PAGE)", kPanel, {240, 3720, 9000, 660}),
        field("txtWholeInitial", {"Frame1", 0}, {120, 260, 8760, 285}),
        disabled(button("cmdWholePage", "PAGE", kPanel, {240, 4560, 1800, 375},
                        "Note that only the extracted files should be read by PAGE.")),
        disabled(button("cmdWholeAfterPage", "SCORE [...]", kPanel, {2160, 4560, 3000, 375})),
        disabled(button("cmdWholeScore", "SCORE", kPanel, {5280, 4560, 1800, 375},
                        "The current directory for SCORE is [...].")),
        button("cmdKivDecom", "KivDecom", kPanel, {240, 5100, 1800, 375}),
        button("cmdWholeReturn", "Return", kPanel, {7440, 5100, 1800, 375}),
    };
    return {.name = "frmWhole", .caption = "Page layout & Whole rest processing", .clientWidth = 9480,
            .clientHeight = kWholeHeight, .controls = c};
}
// clang-format on

WholePanel::WholePanel(WholeLinks links) : links_(std::move(links)), form_(wholeForm()) {
    form_.on(Event::Load, [this] { load(); });
    form_.on(Event::QueryUnload, [this](forms::EventArgs& e) {
        // Only a close by the user is answered here; leave shows the opener itself after its own
        // unload. Closing the window this way also keeps the work file, which leave removes.
        if (e.unloadMode == forms::kUnloadByUser) services::call(links_.opener.show);
    });
    form_.on(Event::DblClick, [this] {
        services::DiagnosticsBox(links_.options.musicFolder, services::inStartFolder(links_.shell, "NAMES.KIV"));
    });
    // Wraps a click handler so that it does nothing while run is rewriting. The progress callback
    // there calls doEvents, so clicks can arrive in the middle of the work; they are dropped, not
    // kept for later.
    auto unlessBusy = [this](auto f) {
        return [this, f] {
            if (!busy_) f();
        };
    };
    form_.on("cmdWholeRun", Event::Click, unlessBusy([this] { run(); }));
    form_.on("cmdWholeDeleteAll", Event::Click, unlessBusy([this] { deleteAll(); }));
    form_.on("cmdWholeScoreExtract", Event::Click, unlessBusy([this] {
                 if (links_.names.count == 0) return;
                 auto records = readWorkFile(workFilePath());
                 // Opens the file of the first record; a work file without records gives an empty
                 // path.
                 if (records) scoreOn(records->empty() ? std::string() : records->front().path);
             }));
    form_.on("cmdWholePage", Event::Click, unlessBusy([this] { page(); }));
    form_.on("cmdWholeAfterPage", Event::Click, unlessBusy([this] { scoreOn(pageResult_); }));
    form_.on("cmdWholeScore", Event::Click,
             unlessBusy([this] { launch::ShellAndWait("KIVSCORE.EXE .,,", links_.shell.osCode); }));
    form_.on("cmdKivDecom", Event::Click, unlessBusy([this] { kivDecom(); }));
    form_.on("cmdWholeReturn", Event::Click, unlessBusy([this] { leave(); }));
}

std::string WholePanel::workFilePath() const { return services::inStartFolder(links_.shell, kWorkFile); }

void WholePanel::load() {
    services::openPanel(form_, links_.shell, links_.opener.hide, kWholeHeight);
    const settings::ControlSettings& control = links_.control;
    // KivDecom works on the extraction's work file, so the program alone is not enough to enable
    // the button.
    form_["cmdKivDecom"].setEnabled(FileExists(services::inStartFolder(links_.shell, "KIVDECOM.EXE")) &&
                                    FileExists(workFilePath()));
    form_["cmdWholePage"].setEnabled(FileExists(control.pagePath));
    form_["cmdWholeScore"].setEnabled(FileExists(control.scorePath));
    form_["txtWholeInitial"].setText(links_.options.musicFolder);
    form_["cmdWholeScore"].setToolTip("The current path to SCORE is " + control.scorePath + ".");

    const std::string options = services::inStartFolder(links_.shell, settings::kProjectOptionsName);
    auto lines = platform::readLines(options);
    if (!lines) {
        platform::fatal("Project options [" + options + "] could not be opened for input. Hit Enter to abort");
    }
    const auto entries = settings::parseKeyValueLines(*lines, settings::kProjectOptionsRules);
    // The last MusDirectory entry replaces the folder handed in with the links; without one that
    // folder stays. page and the diagnostics box use the result.
    if (auto folder = settings::lastValue(entries, settings::kProjectOptionsRules, "MusDirectory"))
        links_.options.musicFolder = *folder;

    // Stays empty when there is no work file, which leads to the [NONE] captions below.
    std::vector<WorkRecord> records;
    if (platform::fileExists(workFilePath())) {
        // Emptied before the read, so that a failed read leaves no earlier list for run and page
        // to work with.
        extracted_.clear();
        auto read = readWorkFile(workFilePath());
        if (!read) {
            inform("Whole rest reduction called while no extraction information available.");
            // The default pointer is put back on this early exit as well as on the normal way
            // below.
            forms::showPointer(forms::kPointerDefault);
            return;
        }
        records = std::move(*read);
        extracted_ = extractedFiles(records);
    }
    form_["lblWholeFiles"].setEnabled(true);
    form_["lblWholeCandidates"].setEnabled(true);
    forms::showPointer(forms::kPointerDefault);
    // Leaves the reduction, delete and extract buttons disabled as the form defines them. From
    // here on there is at least one record, which front and back below need.
    if (records.empty()) {
        form_["lblWholeFiles"].setCaption("Last KivSplit execution generated file [NONE]");
        form_["lblWholeCandidates"].setCaption(
            "Number of whole rests in extracted file which may be candidate for reduction: [NONE]");
        inform(
            "1. You did not Run KivSplit; or\r\n2. KivSplit did not extract any files (see Report); or\r\n"
            "3. You hit 'Page Layout' a second time.");
        return;
    }
    // Records of kind 2 are the ones counted as candidates.
    long candidates = std::count_if(records.begin(), records.end(), [](const WorkRecord& r) { return r.kind == 2; });
    const std::string& firstFile = records.front().path;
    const std::string first = withoutPath(firstFile), last = withoutPath(records.back().path);
    form_["cmdWholeDeleteAll"].setToolTip("Full path of first file to be deleted is " + firstFile);
    form_["cmdWholeScoreExtract"].setCaption("SCORE " + first);
    form_["cmdWholeScoreExtract"].setEnabled(true);
    // Compares the names of the first and last record. A file may have many records, so equal
    // names mean a single file and give "file X"; otherwise the caption reads "files X - Y".
    const bool one = last == first;
    const std::string names = one ? first : first + " - " + last;
    form_["lblWholeFiles"].setCaption(std::string("Last KivSplit execution generated file") + (one ? " " : "s ") +
                                      names);
    form_["lblWholeCandidates"].setCaption(std::string("Number of whole rests in extracted file") + (one ? "" : "s") +
                                           " which may be candidate for reduction: " + count(candidates));
    form_["cmdWholeDeleteAll"].setCaption("Delete " + names);
    form_["cmdWholeRun"].setEnabled(true);
    form_["cmdWholeDeleteAll"].setEnabled(true);
}

// The selected names are the first count entries of the table, limited to what the vector holds:
// with 5 names, a count of 3 gives 3 and a count of 8 gives 5.
std::vector<std::string> WholePanel::selection() const {
    const names::NamesTable& n = links_.names;
    return {n.names.begin(), n.names.begin() + std::min<std::size_t>(n.names.size(), n.count)};
}

// Splits the work file's records into those of this extraction's part files and those skipped. The
// part-file settings are fetched on each call, so the choice follows their present state. run and
// deleteAll both go through here and touch only what it lets pass.
PartFileChoice WholePanel::partFilesOf(const std::vector<WorkRecord>& records) const {
    std::vector<std::string> input = selection();
    return chooseExtractedParts(records, links_.partFiles(), extractionOutputFolder(input), input);
}

namespace {

// The closing box's account of the records skipped, with the files they name.
std::string skippedText(const PartFileChoice& parts, const std::string& folder) {
    // An empty folder means that nothing was selected, so no record could be matched to an output
    // folder; the text gives that as the reason instead of naming a folder.
    std::string text = "Work-file records skipped: " + count(parts.skipped) +
                       (folder.empty() ? std::string(" (no selection, so no folder of the extraction is known):")
                                       : " (files that are not part files of this extraction in " + folder + "):");
    for (const std::string& path : parts.others) text += "\r\n" + path;
    return text;
}

// Names the first and last file so that the user can see what is at stake. With no file to delete
// the question is still put, and OK then still clears the work file and the panel's state.
std::string deletionQuestion(const std::vector<std::string>& files) {
    std::string text = "Are you sure to delete the extracted files?\r\n";
    if (files.empty()) return text + "No listed file is a part file of this extraction: none will be deleted.";
    if (files.size() == 1) return text + "1 file will be deleted: " + files.front();
    return text + count(static_cast<long>(files.size())) + " files will be deleted, the first " + files.front() +
           ", the last " + files.back();
}

}  // namespace

// Reports in one box the records skipped by the choice and the files the rewriting left alone;
// stays silent when there are neither. run passes an empty list when nothing has been rewritten
// yet.
void WholePanel::tellLeftAlone(const PartFileChoice& parts, const std::vector<std::string>& notReadWhole) const {
    if (parts.skipped == 0 && notReadWhole.empty()) return;
    std::string text = "Left alone:";
    if (parts.skipped > 0) text += "\r\n" + skippedText(parts, extractionOutputFolder(selection()));
    for (const std::string& path : notReadWhole) text += "\r\n" + path + " (not read whole)";
    inform(text);
}

void WholePanel::run() {
    auto records = readWorkFile(workFilePath());
    if (!records) return;
    if (extracted_.empty()) return inform("No candidates for PAGE were defined.");
    // Only the part files of the last extraction are rewritten; the work file
    // comes from outside programs and may name other files.
    PartFileChoice parts = partFilesOf(*records);
    forms::BusyPointer counting;
    double staves = vbVal(links_.stavesInPart());
    // Accepts 1 to 99 and drops any fraction: "2.7" gives 2, while "0" and "150" give 1. The range
    // is tested before the cast, because converting a double that does not fit an int is
    // undefined.
    int stavesPerPart = std::isfinite(staves) && staves >= 1 && staves <= 99 ? static_cast<int>(staves) : 1;
    // Built from the chosen records only, which keeps files outside this extraction out of the
    // rewriting.
    std::vector<ReductionEntry> table = reductionTable(parts.records, stavesPerPart);
    Runs runs = markRuns(table);
    // Ends the busy pointer before any message box can appear.
    counting.done();
    if (runs.markedRests == 0) {
        tellLeftAlone(parts, {});
        return inform("There are no candidates for Whole Rest Reduction.");
    }
    if (platform::msgBox(
            "Consecutive whole rests can be reduced to " + count(runs.runs) + " multibar rest(s).\r\nReduce?",
            Icon::Exclamation, platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    // Done only after a Yes; the question needed no more than the marks and their counts.
    addUpRuns(table);
    // Must be set before the rewriting starts, since the callback lets waiting clicks through.
    busy_ = true;
    forms::BusyPointer busy;
    forms::Control& progress = form_["panWholeFloodFile"];
    progress.setValue(0);
    ReductionOptions options{.oneOverSingleRest = form_["chkWhole1over"].value() == 1,
                             .longRests = form_["chkWholeLong"].value() == 1,
                             .european = form_["chkWholeEuropean"].value() != 0};
    RewriteOutcome outcome = rewriteExtracts(table, options, [&](int percent, const std::string& file) {
        // Keeps the value within 0 to 100 whatever percentage is reported.
        progress.setValue(std::clamp(percent, 0, 100));
        form_["txtWholeFile"].setText(file);
        // Lets the panel repaint between steps. It also delivers clicks, which the busy flag makes
        // harmless to this run.
        forms::doEvents();
    });
    // The two labels at the top now serve for the result: this one shows the count, the other is
    // cleared.
    form_["lblWholeFiles"].setCaption("Numbered rests generated: " + count(outcome.numbered));
    progress.setValue(0);
    form_["lblWholeCandidates"].setCaption("");
    form_["txtWholeFile"].setText("");
    // The files have been rewritten, so a second pass over them is not offered; load enables the
    // button again when it finds records.
    form_["cmdWholeRun"].setEnabled(false);
    busy.done();
    busy_ = false;
    tellLeftAlone(parts, outcome.leftAlone);
}

// Deletes the part files of this extraction after a confirmation, then the work file. Any answer
// but OK leaves all of them in place. A file that cannot be removed does not stop the others; it
// is listed in the closing message.
void WholePanel::deleteAll() {
    auto records = readWorkFile(workFilePath());
    if (!records) return;
    PartFileChoice parts = partFilesOf(*records);
    if (platform::msgBox(deletionQuestion(parts.files), Icon::Exclamation, platform::Buttons::OKCancel) !=
        platform::Answer::OK)
        return;
    forms::BusyPointer busy;
    long deleted = 0;
    std::vector<std::string> kept;
    for (const std::string& path : parts.files) {
        if (platform::removeFile(path))
            ++deleted;
        else
            kept.push_back(path);
    }
    // Disabled even when some files were kept, because the work file these buttons depend on is
    // removed below.
    for (const char* c : {"cmdWholeDeleteAll", "cmdWholeScoreExtract", "cmdWholeRun"}) form_[c].setEnabled(false);
    std::string message = "Deleted " + count(deleted) + " files";
    for (const std::string& path : kept) message += "\r\n" + path + " could not be deleted";
    if (parts.skipped > 0) message += "\r\n" + skippedText(parts, extractionOutputFolder(selection()));
    inform(message);
    form_["lblWholeFiles"].setCaption("KivSplit needs to extract files prior to whole rest processing.");
    form_["lblWholeCandidates"].setCaption("");
    // The callback is optional and is called only when one was given.
    if (links_.extractedDeleted) links_.extractedDeleted();
    // With the work file gone, the next load finds no records and shows [NONE].
    platform::removeFile(workFilePath());
}

void WholePanel::page() {
    forms::Control& after = form_["cmdWholeAfterPage"];
    // Withdraws the previous result before PAGE runs, so that a run without a result does not
    // leave an old file on offer.
    after.setEnabled(false);
    after.setCaption("SCORE [...]");
    const settings::ControlSettings& control = links_.control;
    pageResult_ = launch::RunPageOnNames({.namesFilePath = services::inStartFolder(links_.shell, "NAMES.KIV"),
                                          .musicFolder = links_.options.musicFolder,
                                          .pagePath = control.pagePath,
                                          .scorePath = control.scorePath,
                                          .files = extracted_});
    // An empty path means that there is no result to open; the button then stays disabled with its
    // neutral caption.
    if (pageResult_.empty()) return;
    after.setCaption("SCORE " + withoutPath(pageResult_));
    after.setToolTip("Full name of this PAGE result file is " + pageResult_);
    after.setEnabled(FileExists(control.scorePath));
}

void WholePanel::scoreOn(const std::string& path) {
    // A path that does not fit the command text is refused with a message before any program is
    // started.
    if (!fitsCommandText(path)) return refusePathInCommand(path);
    launch::ShellAndWait("KIVSCORE.EXE " + ShortPath(path) + ",,", links_.shell.osCode);
}

// The bar repacker reads the work file and the profile of its current folder.
void WholePanel::kivDecom() {
    // The panel is out of sight while the program runs and comes back when the wait is over.
    form_.hide();
    platform::setCurrentFolder(links_.shell.startFolder);
    launch::ShellAndWait(services::inStartFolder(links_.shell, "KIVDECOM.EXE"), links_.shell.osCode);
    form_.show();
}

void WholePanel::leave() {
    // Removing the work file here means that opening the panel again without a new extraction ends
    // in the [NONE] message, whose third reason is this very case.
    platform::removeFile(workFilePath());
    form_.unload();
    // Needed here because the unload handler shows the opener only for a close by the user.
    services::call(links_.opener.show);
}

}  // namespace kiv::companions
