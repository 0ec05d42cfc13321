/*
 * Runs the theme extraction from a panel whose four boxes hold the ends of two output columns.
 * Loading fills the boxes from the profile in the start folder, creating it with defaults first if
 * need be; Run and Return check the boxes and write them back. Run then starts the extraction
 * program, waits for it, shows its report and removes that report. Buttons that depend on a file
 * are switched again after the actions that create or remove it.
 */
#include "control/companions/thema_panel.h"

#include "control/services/diagnostics_box.h"
#include "control/services/form_parts.h"

#include "common/caller_tokens.h"
#include "common/file_paths.h"
#include "common/launch/help_and_engine.h"
#include "common/launch/run_and_wait.h"
#include "common/placement/panel_placement.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"

#include <array>

namespace kiv::companions {
namespace {

using forms::ControlDef;
using forms::Event;
using platform::Icon;
using namespace forms::parts;

constexpr int kThemaHeight = 6660;
// The default place puts a control directly on the form; a control inside a frame names that frame
// and its index instead.
const Place kPanel{};
// Boxes, keys and defaults belong together by index, and columnRefusal expects its texts in this
// order too: left and right end of the first column, then of the second.
constexpr std::array<const char*, 4> kBoxes{"txtL1", "txtR1", "txtL2", "txtR2"};
// Each key is three characters long with its equals sign; load cuts exactly three characters off a
// line to get the value.
constexpr std::array<const char*, 4> kKeys{"L1=", "R1=", "L2=", "R2="};
constexpr std::array<const char*, 4> kDefaults{"0.00", "95.00", "110.00", "200.00"};
constexpr const char* kParameters = "KIVTHEMA.PAR";
constexpr const char* kProfile = "KIVTHEMA.PRO";

// Written as it stands by createDummy. The example line starts with an asterisk like the rest, so
// the new file holds no line without one until the user adds it.
const std::vector<std::string> kDummy{
    "* Field1 - File to be processed",
    "* Field2 - Number of staff to be selected",
    "* Field3 - Number of the barline of theme begin",
    "* Field4 - Number of the barline of them end",
    "* Field5 - Title in quotes",
    "* Field6 - Output barnumber or zero",
    "* Field7 - Page identifier in quotes",
    "* Field8 - Target staff number or $",
    "* Example line (note that apostrophes denote quotes):",
    "* etd008.mus 8 1 3 'op. 6 - 1'  0 'page 8'  25",
};

using kiv::platform::fatal;
using kiv::platform::inform;

ControlDef typed(std::string name, std::string text, Box b) {
    return placed(forms::Kind::TextBox, std::move(name), std::move(text), kPanel, b);
}
// A horizontal line: both ends share y. Each one gets the same name, so the caller must number
// them through index.
ControlDef line(int x1, int y, int x2) {
    ControlDef c{.kind = forms::Kind::Line, .name = "Line1"};
    c.x1 = x1;
    c.y1 = y;
    c.x2 = x2;
    c.y2 = y;
    return c;
}

}  // namespace

// The checks run in a fixed order over all four values, and the first failure decides the message.
// With "abc", "-5", "110", "300" the answer is the non-numeric one, because the first loop ends
// before any range is looked at. A missing text counts as non-numeric; texts after the fourth are
// not looked at.
std::optional<std::string> columnRefusal(const std::vector<std::string>& texts) {
    std::array<double, 4> v{};
    for (std::size_t i = 0; i < 4; ++i) {
        if (i >= texts.size() || !isNumericText(texts[i])) return "Non-numeric values in column positions";
        v[i] = vbVal(texts[i]);
    }
    // Both limits are allowed values themselves: 0 and 200 pass, -1 and 200.5 do not.
    for (double x : v)
        if (x < 0) return "Some negative position";
    for (double x : v)
        if (x > 200) return "Some position above 200";
    // Left must be strictly below right in both columns, so 10 and 10 is refused.
    if (!(v[0] < v[1]) || !(v[2] < v[3])) return "right column position conflicts with left end";
    // Columns that just touch count as overlapping: with 0, 95, 95, 200 the test 95 < 95 fails.
    if (!(v[1] < v[2])) return "Columns overlap";
    return std::nullopt;
}

// clang-format off
forms::FormDef themaForm() {
    // The texts of the four boxes stand only until load puts in the profile's values; a box whose
    // key is not in the profile keeps the text given here.
    std::vector<ControlDef> c{
        button("cmdThemaCreate", "Create dummy Parameter file", kPanel, {240, 240, 3000, 375}),
        button("cmdThemaEdit", "Edit Parameter file", kPanel, {240, 720, 3000, 375}),
        button("cmdThemaErase", "Erase Parameter file", kPanel, {240, 1200, 3000, 375}),
        frame("Frame1", "", kPanel, {3480, 240, 5400, 2400},
              "Set the left and right positions of output staves here. My preference is 18-95, 123-200."),
        label("Label1", "Define left and right column ends", {"Frame1", 0}, {120, 240, 5000, 255}),
        typed("txtL1", "0.00", {3600, 1800, 900, 285}),
        typed("txtR1", "90.00", {4620, 1800, 900, 285}),
        typed("txtL2", "110.00", {6000, 1800, 900, 285}),
        typed("txtR2", "200.00", {7020, 1800, 900, 285}),
        button("cndDefaults", "Defaults", kPanel, {3600, 2220, 1200, 315}, "Defaults are 0, 95, 110, 200."),
        button("cmdThemaRun", "Run", kPanel, {240, 3000, 1500, 375}),
        button("cmdThemaScore", "SCORE KIVTHEMA.MUS", kPanel, {1920, 3000, 2400, 375}, "Show the result file."),
        button("cmdThemaHelp", "Help", kPanel, {4500, 3000, 1200, 375}),
        button("cmdThemaReturn", "Return", kPanel, {7680, 3000, 1200, 375}),
        label("Label2", "Note that KivXref (Table of contents feature) can create a Parameter file based on a file selection.", kPanel, {240, 3600, 8640, 255}),
    };
    // Two five-line staves side by side above the boxes.
    for (int i = 0; i < 5; ++i) c.push_back(line(3600, 900 + i * 120, 5520));
    for (int i = 0; i < 5; ++i) c.push_back(line(6000, 900 + i * 120, 7920));
    // Numbers the last ten controls 0 to 9, the left staff first. It counts back from the end of
    // the list, so a control added after the staff lines and before this step would shift the
    // numbering.
    for (int i = 0; i < 10; ++i) c[c.size() - 10 + static_cast<std::size_t>(i)].index = i;
    return {.name = "frmthema", .caption = "KivThema - Theme extraction", .clientWidth = 9120,
            .clientHeight = kThemaHeight, .controls = c};
}
// clang-format on

ThemaPanel::ThemaPanel(ThemaLinks links) : links_(std::move(links)), form_(themaForm()) {
    // The handlers hold this panel's address, so the panel must stay where it is for as long as
    // its form can raise events.
    form_.on(Event::Load, [this] { load(); });
    form_.on(Event::QueryUnload, [this](forms::EventArgs& e) {
        // Shows the opener only when the user closes the window. Return unloads the form itself
        // and shows the opener on its own, so without this test the opener would be called twice.
        if (e.unloadMode == forms::kUnloadByUser) services::call(links_.opener.show);
    });
    form_.on(Event::DblClick, [this] {
        services::DiagnosticsBox(links_.musicFolder, services::inStartFolder(links_.shell, "NAMES.KIV"));
    });
    form_.on("cmdThemaCreate", Event::Click, [this] { createDummy(); });
    form_.on("cmdThemaEdit", Event::Click, [this] {
        // Looks again, since the file may have gone after the button was enabled; the button
        // states are then brought up to date in either case.
        if (FileExists(inStart(kParameters))) services::viewFile(links_.shell, inStart(kParameters));
        parameterButtons();
    });
    form_.on("cmdThemaErase", Event::Click, [this] { erase(); });
    form_.on("cndDefaults", Event::Click, [this] {
        // Changes the boxes only. The profile on disk follows when Run or Return saves it.
        for (std::size_t i = 0; i < kBoxes.size(); ++i) form_[kBoxes[i]].setText(kDefaults[i]);
    });
    form_.on("cmdThemaRun", Event::Click, [this] { run(); });
    form_.on("cmdThemaScore", Event::Click,
             [this] { launch::ShellAndWait("KIVSCORE.EXE " + inStart("KIVTHEMA.MUS") + ",,", links_.shell.osCode); });
    form_.on("cmdThemaHelp", Event::Click, [this] { launch::Help("KivThema", links_.shell.osCode); });
    form_.on("cmdThemaReturn", Event::Click, [this] {
        // Must come before the unload, because it reads the texts from the form's boxes.
        saveProfile();
        form_.unload();
        services::call(links_.opener.show);
    });
}

std::string ThemaPanel::inStart(std::string_view name) const { return services::inStartFolder(links_.shell, name); }

void ThemaPanel::parameterButtons() {
    bool exists = FileExists(inStart(kParameters));
    form_["cmdThemaEdit"].setEnabled(exists);
    form_["cmdThemaErase"].setEnabled(exists);
}

// Opening the result needs both the result file and SCORE itself. Called on loading and again
// after a run, which may have produced the file.
void ThemaPanel::scoreButton() {
    form_["cmdThemaScore"].setEnabled(FileExists(inStart("KIVTHEMA.MUS")) && FileExists(links_.control.scorePath));
}

void ThemaPanel::load() {
    services::openPanel(form_, links_.shell, links_.opener.hide, kThemaHeight);
    form_["cmdThemaHelp"].setEnabled(FileExists(links_.helpPath));
    parameterButtons();
    form_["cmdThemaRun"].setEnabled(FileExists(inStart(kParameters)) && FileExists(inStart("KIVTHEMA.EXE")));
    scoreButton();
    const std::string profile = inStart(kProfile);
    // A missing profile is written with the defaults and then read like any other, so the boxes
    // are filled in one place only.
    if (!platform::fileExists(profile)) {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < kKeys.size(); ++i) lines.push_back(std::string(kKeys[i]) + kDefaults[i]);
        if (!platform::writeLines(profile, lines)) fatal("Failed to create KivThema profile");
    }
    auto lines = platform::readLines(profile);
    // The loop below dereferences lines, so it relies on fatal not returning.
    if (!lines) fatal("Failed to open KivThema profile for input");
    for (const std::string& l : *lines)
        for (std::size_t i = 0; i < kKeys.size(); ++i)
            if (l.starts_with(kKeys[i])) form_[kBoxes[i]].setText(l.substr(3));
}

// Writes the boxes' texts as typed, without reformatting: "95" stays "95". A refused set of
// columns is reported and leaves the profile on disk as it was.
void ThemaPanel::saveProfile() {
    std::vector<std::string> texts;
    for (const char* box : kBoxes) texts.push_back(form_[box].text());
    if (auto refusal = columnRefusal(texts)) return inform(*refusal);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < kKeys.size(); ++i) lines.push_back(kKeys[i] + texts[i]);
    if (!platform::writeLines(inStart(kProfile), lines)) fatal("Failed to create KivThema profile");
    // Only a notice, given after the profile has been written.
    if (!FileExists(inStart(kParameters)))
        inform("Parameter file KIVTHEMA.PAR not found in " + links_.shell.startFolder);
}

void ThemaPanel::createDummy() {
    const std::string path = inStart(kParameters);
    // The question is asked only when there is a file to lose; any answer but Yes keeps it.
    if (FileExists(path) &&
        platform::msgBox("File " + path + " Exists.\r\nOverwrite with a dummy file (with explanation) ?",
                         Icon::Exclamation, platform::Buttons::YesNo) != platform::Answer::Yes)
        return parameterButtons();
    if (!platform::writeLines(path, kDummy)) return inform("File " + path + " could not be created");
    parameterButtons();
}

void ThemaPanel::erase() {
    const std::string path = inStart(kParameters);
    if (!FileExists(path)) return inform("File " + path + " does not exist..");
    if (platform::msgBox("Are you sure to erase file " + path + " ?", Icon::Exclamation, platform::Buttons::YesNo) ==
        platform::Answer::Yes)
        platform::removeFile(path);
    parameterButtons();
}

// The companion checks the caller token the switchboard gives the suite's tools.
void ThemaPanel::run() {
    // Saved first, so that columns which pass the check are on disk when the program starts.
    saveProfile();
    forms::BusyPointer busy;
    launch::ShellAndWait(inStart("KIVTHEMA.EXE") + " " + std::string(tokens::kToolCaller), links_.shell.osCode);
    busy.done();
    const std::string report = inStart("KIVTHEMA.PRN");
    if (FileExists(report)) services::viewFile(links_.shell, report);
    // Removed once shown, so that a later run that writes no report does not bring up this one
    // again.
    platform::removeFile(report);
    scoreButton();
}

}  // namespace kiv::companions
