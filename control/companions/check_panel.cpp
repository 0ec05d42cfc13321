/*
 * Drives one panel that picks files, runs a batch over them from the start folder and shows the
 * report the batch leaves. A constant row supplies captions, file names and the button prefix, so
 * the same form builder and handlers serve both checks; its durationProfile flag adds the profile
 * controls. The constructor wires the events, Load opens the panel and loads the selection, and
 * each reload of the selection decides what is enabled. A run writes the profile if the row has
 * one, clears the old report, waits for the batch, then shows and deletes the new report.
 */
#include "control/companions/check_panel.h"

#include "control/services/diagnostics_box.h"
#include "control/services/form_parts.h"

#include "common/date_time_text.h"
#include "common/file_paths.h"
#include "common/launch/help_and_engine.h"
#include "common/launch/run_and_wait.h"
#include "common/placement/panel_placement.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/controls_locked.h"
#include "platform/message.h"
#include "platform/text_lines.h"

namespace kiv::companions {
namespace {

using forms::ControlDef;
using forms::Event;
using namespace forms::parts;

constexpr int kCheckHeight = 6660;
const Place kPanel{};
constexpr const char* kDurationProfile = "KIVDUR.PRO";

// The button names must match those checkForm gives the controls: prefix "Clef" and "View" make
// "cmdClefView". The same rule stands in checkForm and CheckPanel::control, so a change to it
// belongs in all three.
services::PanelSelectionRow selectionOf(const CheckRow& row) {
    auto name = [&](const char* what) { return "cmd" + std::string(row.prefix) + what; };
    return {.selectButton = name("Select"),
            .viewButton = name("View"),
            .prompt = "Select Score music file(s)",
            .enabledBySelection = {name("View")},
            .enabledByView = {name("View")},
            .viewMissingStyle = 0};
}

}  // namespace

// The row is a static built at the first call. CheckPanel keeps a reference to it, so a row passed
// to a panel must live at least as long as that panel.
const CheckRow& clefCheck() {
    static const CheckRow row{"frmClef",
                              "KivClef - Signature validation",
                              "Clef",
                              "KIVCLEF.BAT",
                              "KIVCLEF.PRN",
                              "KivClef",
                              {"KIVCLEF1.EXE", "KIVCLEF2.EXE", "KIVCLEF3.EXE", "KIVCLEF4.EXE", "KIVCLEF5.EXE"}};
    return row;
}

// The closing true sets durationProfile, which the clef row leaves at its default of false.
const CheckRow& durationCheck() {
    static const CheckRow row{"frmDur",
                              "KIV Duration verification",
                              "Dur",
                              "KIVDUR.BAT",
                              "KIVDUR.PRN",
                              "KivDur",
                              {"KIVDUR1.EXE", "KIVDUR2.EXE", "KIVDUR3.EXE", "KIVDUR4.EXE"},
                              true};
    return row;
}

// The stamp comes from the caller, so the result depends on the arguments alone: false and true
// give "Voices=1" and "SuppressVerticalError=YES" below the comment line.
std::vector<std::string> durationProfileLines(bool twoVoices, bool suppressVerticalError, std::string_view stamp) {
    return {"* KIVDUR.PRO created " + std::string(stamp), twoVoices ? "Voices=2" : "Voices=1",
            suppressVerticalError ? "SuppressVerticalError=YES" : "SuppressVerticalError=NO"};
}

// clang-format off
forms::FormDef checkForm(const CheckRow& row) {
    auto name = [&](const char* what) { return "cmd" + std::string(row.prefix) + what; };
    std::vector<ControlDef> c{
        button(name("Select"), "Select file(s)", kPanel, {240, 240, 2400, 375},
               "A fast way to create a names file is to drop a selection from Explorer to this button."),
        button(name("View"), "View names", kPanel, {240, 720, 2400, 375}),
        button(name("Help"), "Help", kPanel, {240, 1200, 2400, 375}),
        button(name("Run"), "Run", kPanel, {240, 1680, 2400, 375}),
        button(name("Return"), "Return", kPanel, {240, 2160, 2400, 375}),
    };
    // These controls exist only when the flag is set, so code that reaches for them by name has to
    // test the flag first, as the constructor, refreshed() and run() do.
    if (row.durationProfile) {
        c.push_back(frame("fraDurVoices", "Voices per staff", kPanel, {3000, 240, 2400, 660}));
        // The first option starts selected, so a run without any click here writes Voices=1.
        c.push_back(option("optDurVoice1", "1", {"fraDurVoices", 0}, {120, 300, 600, 255}, true));
        c.push_back(option("optDurVoice2", "2", {"fraDurVoices", 0}, {840, 300, 600, 255}));
        c.push_back(frame("fraDurProfile", "Profile", kPanel, {3000, 1080, 4200, 1080}));
        c.push_back(check("chkDurSuppressErr", "Suppress \"Vertical error\" messages", {"fraDurProfile", 0}, {120, 300, 3900, 255}));
        c.push_back(button("cmdDurViewProfile", "View profile", {"fraDurProfile", 0}, {120, 600, 1800, 375},
                           "The status of the profile is only significant immediately after a Run."));
        c.push_back(label("lblDurLJ", "This check is of less use when the LJ package is installed.", kPanel, {3000, 2340, 4200, 255}));
    }
    return {.name = std::string(row.form), .caption = std::string(row.caption), .clientWidth = 7440,
            .clientHeight = kCheckHeight, .controls = c};
}
// clang-format on

CheckPanel::CheckPanel(const CheckRow& row, CheckLinks links)
    : row_(row),
      links_(std::move(links)),
      form_(checkForm(row)),
      selection_(form_, selectionOf(row), {links_.shell, links_.options, links_.names},
                 [this](services::Reload) { refreshed(); }) {
    // links_ is declared before form_ and selection_ and so is filled before the selection reads
    // the shell, options and names out of it.
    selection_.wire();
    form_.on(Event::Load, [this] { load(); });
    // Brings the opener back only when the user closes the window. Return shows the opener itself
    // after its unload.
    form_.on(Event::QueryUnload, [this](forms::EventArgs& e) {
        if (e.unloadMode == forms::kUnloadByUser) services::call(links_.opener.show);
    });
    form_.on(Event::DblClick,
             [this] { services::DiagnosticsBox(links_.options.musicFolder, selection_.namesFilePath()); });
    form_.on(control("Help"), Event::Click, [this] { launch::Help(row_.helpTopic, links_.shell.osCode); });
    form_.on(control("Run"), Event::Click, [this] { run(); });
    form_.on(control("Return"), Event::Click, [this] {
        form_.unload();
        services::call(links_.opener.show);
    });
    if (row_.durationProfile)
        form_.on("cmdDurViewProfile", Event::Click, [this] {
            // The file is looked up again at the click, because the button's state dates from the
            // last refresh or run and the file may have gone since.
            const std::string path = inStart(kDurationProfile);
            if (!FileExists(path)) {
                platform::showAndEnd({path + " not existing. Hit OK to abort."});
            }
            // The viewer link may be left empty, and calling an empty std::function would throw.
            if (links_.viewInViewer) links_.viewInViewer(path);
        });
}

std::string CheckPanel::control(std::string_view what) const {
    return "cmd" + std::string(row_.prefix) + std::string(what);
}
std::string CheckPanel::inStart(std::string_view name) const { return services::inStartFolder(links_.shell, name); }

void CheckPanel::load() {
    services::openPanel(form_, links_.shell, links_.opener.hide, kCheckHeight);
    // Without the help file the button stays visible but cannot be clicked.
    form_[control("Help")].setEnabled(FileExists(links_.helpPath));
    selection_.load();
}

// After each reload of the selection: Run and View profile by their files.
void CheckPanel::refreshed() {
    // Run needs the batch, every program of the row and a valid names table. For the clef row that
    // is KIVCLEF.BAT and five programs; after the first missing file the others are no longer
    // looked up.
    bool files = FileExists(inStart(row_.batch));
    for (std::string_view p : row_.programs) files = files && FileExists(inStart(p));
    form_[control("Run")].setEnabled(files && links_.names.valid);
    if (row_.durationProfile) form_["cmdDurViewProfile"].setEnabled(FileExists(inStart(kDurationProfile)));
    forms::showPointer(forms::kPointerDefault);
}

void CheckPanel::run() {
    // The profile is painted before the check starts: Run and Return rest meanwhile.
    forms::ControlsLocked locked(form_, {control("Run"), control("Return")});
    // The profile is written anew at each run from the controls as they stand, so the batch finds
    // the present choices and not those of an earlier run.
    if (row_.durationProfile) {
        const std::string path = inStart(kDurationProfile);
        platform::LocalDateTime now = platform::now();
        if (!platform::writeLines(
                path, durationProfileLines(form_["optDurVoice1"].value() != 1, form_["chkDurSuppressErr"].value() == 1,
                                           dateText(now) + "," + timeText(now)))) {
            platform::showAndEnd({"Failed to create file " + path + ". Hit OK to terminate"});
        }
        form_["cmdDurViewProfile"].setEnabled(FileExists(path));
        // Handles waiting events so that the new button state shows before the long wait. Clicks
        // already queued are handled here too, which is why Run and Return are locked above.
        forms::doEvents();
    }
    forms::BusyPointer busy;
    const std::string report = inStart(row_.report);
    // An old report must go first: if the batch leaves none, the result of the previous run would
    // otherwise be shown as that of this one.
    platform::removeFile(report);
    launch::ShellAndWait(inStart(row_.batch), links_.shell.osCode);
    services::viewFile(links_.shell, report);
    // The report is not kept, so viewFile must have finished with it by the time it returns.
    platform::removeFile(report);
}

}  // namespace kiv::companions
