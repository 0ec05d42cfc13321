// The batch editor's buttons that run their own loop over the selection, on
// the run frame of Run: finger alignment, font prefixes from Par8, halving,
// MIDI preparation, the project clean-up and the developer's conversions; and
// the deletion of one item from one file.
#include "editor_panel.h"

#include "developer_conversions.h"
#include "finger_alignment.h"
#include "item_conversions.h"
#include "par8_prefixes.h"
#include "project_cleanup.h"

#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/run_inputs.h"

namespace kiv::editor {
namespace {

using forms::Event;
using kiv::platform::kInformation;
using platform::Answer;

// An answer other than Yes counts as a refusal. Callers that pass no style get the exclamation
// mark; augmentationDots asks with the information style instead.
bool yes(const std::string& question, int style = platform::kYesNo + platform::kExclamation) {
    return platform::msgBox(question, style) == Answer::Yes;
}

// The number gets a blank in front, so a caption ending in a colon needs none of its own: "set:"
// and 2 give "set: 2". A caption that itself ends in a blank shows two, as in "removed:  1", and
// the session tests expect exactly that.
std::string total(std::int32_t n) {
    std::string t{" "};
    t += std::to_string(n);
    return t;
}

// The developer's conversions: each a button with its run name, summary line and update.
struct Conversion {
    const char* button;
    const char* runName;
    const char* summary;
    // Returns nothing: the changes are counted in the counters passed in, and the summary line is
    // made from their run total.
    void (*update)(music::ItemTable&, RunCounters&);
    bool updating;  // "Updating" in the activity label
};
// wireOwnLoops makes a click handler from each row, so another conversion is wired by adding a
// row. The count is appended straight to the summary, which therefore has to end in its own blank.
constexpr Conversion kConversions[] = {
    {"cmdBeamEnds", "BeamEnds", "Number of beams ends adapted. . . . . . . . . . . . . . . . . ", updateFileBeamEnds,
     true},
    {"cmd16to10", "16to10", "Number fingerings adapted . . . . . . . . . . . . . . . . . . ", updateFile16to10, true},
    {"cmdTextAccent", "TextAccent", "Number texts adapted . . . . . . . . . . . . . . . . . . ", updateFileTextAccent,
     false},
};

}  // namespace

void EditorPanel::wireOwnLoops() {
    form_.on("cmdLHfingers", Event::Click, [this] { fingerAlignment(); });
    // A cancelled prompt empties the box, and fingerAlignment then reads it as 0 through vbVal.
    form_.on("txtLHfingerPar16", Event::Click,
             [this] { form_["txtLHfingerPar16"].setText(platform::inputBox("Set 0, 1, or 2").value_or("")); });
    form_.on("cmdReplacePar8", Event::Click, [this] {
        // A local of the handler, so the busy pointer lasts until the loop over the selection has
        // returned.
        forms::BusyPointer busy;
        ownLoop({.edit = [](EditPass& p) { replacePar8(p.table, p.counters); }, .alwaysRewrite = true});
    });
    form_.on("cmdHalve", Event::Click, [this] {
        // The loop returns the changes summed over the selection, which is the number told
        // afterwards.
        std::int32_t n =
            ownLoop({.edit = [](EditPass& p) { halveItems(p.table, p.counters); }, .progressCaption = false});
        platform::msgBox(std::string("Total number of notes, rest, and beams modified:") + total(n), kInformation);
    });
    form_.on("cmdMidiPrep", Event::Click, [this] { midiPreparation(); });
    form_.on("cmdRunDeleteItem", Event::Click, [this] { deleteItem(); });
    form_.on("cmdSTM", Event::Click, [] { platform::msgBox("Function not yet supported", kInformation); });
    form_.on("cmdProjectCleanup", Event::Click, [this] { projectCleanup(); });
    form_.on("cmdAugDots", Event::Click, [this] { augmentationDots(); });
    // The handlers outlive this loop. Capturing c by reference works because it refers to a row of
    // the static table; rows built in a local container would be gone by the first click. The
    // summary is passed as a function because the run total is known only after the files are
    // done.
    for (const Conversion& c : kConversions)
        form_.on(c.button, Event::Click, [this, &c] {
            // clang-format off
            reportedRun(std::string("KIV Edit run (") + c.runName + ")",
                        {.edit = [&c](EditPass& p) {
                             if (c.updating) p.panel["lblEditAct"].setCaption("Updating");
                             c.update(p.table, p.counters);
                         }},
                        [this, &c] { return std::vector<std::string>{c.summary + std::to_string(counters_.runTotal)}; });
            // clang-format on
        });
}

void EditorPanel::fingerAlignment() {
    if (!yes("Do you want the selected files to be finger-aligned?")) return;
    // Read once, before the loop, so that one setting holds for the whole selection.
    float selector = static_cast<float>(vbVal(form_["txtLHfingerPar16"].text()));
    // clang-format off
    std::int32_t n = ownLoop({.edit = [this, selector](EditPass& p) { alignFingers(p.table, fingerSize_, selector, p.counters); },
                              .progressCaption = false});
    // clang-format on
    platform::msgBox(std::string("Total number of finger offsets set:") + total(n), kInformation);
}

void EditorPanel::midiPreparation() {
    // Asked before the loop starts, so a refusal leaves the selection unread and unwritten.
    if (!yes(std::string("Take extreme care with this utility as it affects the original file(s).") + kCrLf +
             "Make sure you have a backup of your original files - copies with different names." + kCrLf +
             "When notes overlap, this program will replace the one with an equal or shorter duration by a rest of "
             "that duration." +
             kCrLf + kCrLf + "Continue?"))
        return;
    // A note counted as removed keeps its row and becomes a rest, so the number of items in the
    // file does not drop.
    std::int32_t n =
        ownLoop({.edit = [](EditPass& p) { prepareForMidi(p.table, p.counters); }, .progressCaption = false});
    platform::msgBox(std::string("Total number of notes removed: ") + total(n), kInformation);
}

// Works on the one file named in the box, not on the selection. The number, the name, the loading
// and the deletion are checked in that order, and the first failure returns before anything is
// written.
void EditorPanel::deleteItem() {
    std::string number = form_["txtDeleteSingleItem"].text();
    double n = vbVal(number);
    // vbVal gives 0 for an empty box and for text that does not begin with a number, so this test
    // catches both, along with a typed 0.
    if (n == 0) return (void)platform::msgBox("Missing item number", kInformation);
    std::string file = form_["txtDeleteItemFile"].text();
    if (file.empty()) return (void)platform::msgBox("Missing filename", kInformation);
    currentFile_ = file;
    // A file not read whole is left as it is (the loader has told why).
    if (file_.storeFile(currentFile_) != services::Loaded::Whole) return;
    music::ItemTable& table = file_.table();
    // Taken before the deletion, since the message tells the old count and the table is one item
    // shorter by then.
    const int count = table.count();
    // With two items in the file, number 3 ends here and the file on disk keeps both.
    if (!deleteItemAt(table, n))
        return (void)platform::msgBox("Removal unsuccessful - item not encountered.", kInformation);
    file_.writeFile(currentFile_);
    platform::msgBox(std::string("Removed item ") + number + kCrLf + "Old file had " + std::to_string(count) +
                         " items," + kCrLf + "New file has " + std::to_string(count - 1) + " items.",
                     kInformation);
}

void EditorPanel::projectCleanup() {
    // The box stays cleared after the run; it is not set back to what the user had chosen.
    form_["chkEditBackup"].setValue(0);
    // The target function below holds a reference to this list, so it has to live until ownLoop
    // returns.
    const platform::RunInputs inputs(links_.names.names);
    // clang-format off
    FileLoop loop{.edit = [](EditPass& p) {
                      CleanupResult r = cleanUpProject(p.table);
                      // cleanUpProject hands back its count instead of using the counters, so it
                      // is added here to reach the total.
                      p.counters.fileChangeCount += r.changes;
                      // This only informs the user: the changes made to the table still count, and
                      // the file still goes on to be written.
                      if (!r.systemBarline) platform::msgBox("No system barline found on staff 1.", kInformation);
                  },
                  .alwaysRewrite = true,
                  .progressCaption = false,
                  // An existing file other than the input is replaced only when the user agrees,
                  // and never when it is another file of the selection, still to be read or already cleaned up.
                  .target = [&inputs](const std::string& path) -> std::optional<std::string> {
                      // P1.PAG goes to P1.MUS, while P2.MUS is its own target and is overwritten
                      // in place.
                      std::string target = cleanupTarget(path);
                      // No question is needed when the file is written onto itself or when nothing
                      // exists at the target.
                      if (equalsIgnoreCase(target, path) || !platform::fileExists(target)) return target;
                      // Catches a target that is the input under another spelling of its path,
                      // which comparing names cannot show. It comes after the existence test, so
                      // both files are there to be identified.
                      if (platform::fileIdentity(target) == platform::fileIdentity(path)) return target;
                      // Has to come before the question below, or a Yes could overwrite a file of
                      // the selection.
                      if (auto input = inputs.replacedBy(target)) {
                          platform::msgBox(platform::replacesInputText(target, *input) + kCrLf + "File " + path +
                                               " was not written.",
                                           kInformation);
                          return std::nullopt;
                      }
                      if (yes(std::string("The file ") + target + " exists already." + kCrLf + "Replace it by the cleaned-up " +
                              path + "?"))
                          return target;
                      return std::nullopt;
                  }};
    // clang-format on
    std::int32_t n = ownLoop(loop);
    platform::msgBox(std::string("Total number of ProjectCleanup changes: ") + total(n), kInformation);
}

// Yes to the first question selects Aug and skips the second. No followed by Yes selects Font47.
// Two refusals leave without a run or a report.
void EditorPanel::augmentationDots() {
    AugDotsMode mode = AugDotsMode::Aug;
    if (!yes("Augmentation dot to lower voice?", platform::kYesNo + platform::kInformation)) {
        if (!yes("Set font to 47 for groups of 4/5 digits in text items?", platform::kYesNo + platform::kInformation))
            return;
        mode = AugDotsMode::Font47;
    }
    // Chosen from the same mode that the edit receives, so the summary line names the change that
    // was really made.
    const char* summary = mode == AugDotsMode::Aug ? "Number of augmentation directions changed . . . . . . . . . . "
                                                   : "Number of items in which 47 fonts included  . . . . . . . . . ";
    // clang-format off
    reportedRun("KIV Edit run (AugDots)",
                {.edit = [mode](EditPass& p) {
                     p.panel["lblEditAct"].setCaption("Updating");
                     updateFileAugDots(p.table, mode, p.counters);
                 }},
                [this, summary] { return std::vector<std::string>{summary + std::to_string(counters_.runTotal)}; });
    // clang-format on
}

}  // namespace kiv::editor
