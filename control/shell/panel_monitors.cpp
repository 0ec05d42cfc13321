/*
 * Places the launcher panel at start and keeps its position on record. positionPanel puts the form
 * where the stored values say, has readKivMonit fill the monitor count and right edge in the
 * shared values, corrects the position by them and saves it. The monitor values come from a
 * separate program that leaves its answer in a text file in the current folder. That program is
 * either started early by MonitorProbe or run on the spot by readKivMonit; in both cases an old
 * answer is removed before the start and the new one deleted after reading.
 */
#include "control/shell/panel_monitors.h"

#include "control/shell/board_links.h"

#include "common/file_paths.h"
#include "common/launch/run_and_wait.h"
#include "common/placement/form_placement.h"
#include "common/settings/key_value_reader.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "control/services/options/shell_values.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/host_identity.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"
#include "platform/win_path.h"

namespace kiv::shell {
namespace {

constexpr std::string_view kMonitorProbe = "KIVMONIT.EXE";
constexpr std::string_view kMonitorAnswer = "KivMonit.TXT";

using kiv::platform::fatal;

placement::ScreenSize screenSize() { return {forms::app().screenWidth(), forms::app().screenHeight()}; }

// The numeric value rounded half to even; a value beyond 32 bits keeps the old one.
std::int32_t wholeNumber(const std::string& value, std::int32_t previous) {
    return vbCLng(vbVal(value)).value_or(previous);
}

}  // namespace

// The blank after "=" is the sign position of the number: 1200 gives "Top = 1200", while -15 gives
// "Top =-15".
std::string positionToolTip(int top, int left) {
    return "Top =" + kiv::vbStrWhole(top) + ", Left =" + kiv::vbStrWhole(left) + ".";
}

void savePanelCoordinates(forms::Form& logo) {
    placement::savePanelCoordinates(placement::geometryOf(logo));
    logo["cmdMinimize"].setToolTip(positionToolTip(logo.top(), logo.left()));
}

void positionPanel(const BoardLinks& board, MonitorProbe* probe) {
    forms::Form& logo = board.logo;
    placement::PanelGeometry panel = placement::geometryOf(logo);
    placement::positionPanel(panel, placement::Placement::ReadAsStored, screenSize());
    placement::placeAt(logo, panel);
    SharedValues& values = board.values;
    // Must come before the test below, which relies on the monitor values it stores. If the probe
    // fails, the program ends here.
    readKivMonit(values, probe);
    // With several monitors a negative Left or one far to the right can be a real place, so only a
    // single monitor is checked.
    if (values.numberOfMonitors == 1) {
        // The right edge is in pixels and Left in twips. At 15 twips to the pixel, an edge of 1024
        // gives a limit of 15360. The product is formed as a double because a large 32-bit edge
        // could overflow an integer.
        double limit = static_cast<double>(values.currentMonitorRight) * platform::kTwipsPerPixel;
        if (panel.left < 0 || static_cast<double>(panel.left) > limit) {
            platform::msgBox("Lost coordinates of KIV panel from a multi-monitor session. Centered.",
                             platform::Icon::Information);
            placement::centrePanel(panel, screenSize());
        }
    }
    // Whatever was stored, the panel opens on the screen.
    placement::keepInWorkArea(panel);
    // The corrections so far changed only the local geometry. They have to reach the form before
    // savePanelCoordinates, which reads the position back from it.
    logo.setLeft(panel.left);
    logo.setTop(panel.top);
    savePanelCoordinates(logo);
}

// Stops at the first malformed line; values taken from lines before it stay stored. Lines with a
// comma are checked even when their key is not used.
std::optional<std::string> readMonitorLines(const std::vector<std::string>& lines, SharedValues& values) {
    constexpr settings::KeyValueRules kRules{.skipFirst = "*", .upperCaseValue = true};
    for (const auto& [key, rest, line] : settings::parseKeyValueLines(lines, kRules)) {
        std::string value;
        auto comma = rest.find(',');
        if (comma == std::string::npos) {
            value = trimBlanks(rest);
        } else {
            // In "monitorRight= 2 , 3200" the index is "2" and the value "3200", both trimmed
            // before they are tested. A line without a comma skips both tests.
            if (!IsDigits(trimBlanks(rest.substr(0, comma)))) return "Format error in KivMonit.TXT (par2).";
            value = trimBlanks(rest.substr(comma + 1));
            if (!isNumericText(value)) return "Format error in KivMonit.TXT (par3).";
        }
        // Keys arrive here in upper case, so the answer may spell them numberOfMonitors.
        if (key == "NUMBEROFMONITORS") values.numberOfMonitors = wholeNumber(value, values.numberOfMonitors);
        if (key == "CURRENTMONITORRIGHT") values.currentMonitorRight = wholeNumber(value, values.currentMonitorRight);
    }
    return std::nullopt;
}

namespace {

// The probe and its answer in the current folder, and whether the probe may run:
// the folder ends in no backslash (a doubled one means the start folder is lost)
// and holds the probe.
struct ProbeFiles {
    // The order matters: program and answer are built from folder, which must be initialised
    // first.
    std::string folder, program, answer;

    ProbeFiles()
        : folder(platform::currentFolder()),
          program(folder + "\\" + std::string(kMonitorProbe)),
          answer(folder + "\\" + std::string(kMonitorAnswer)) {}
    bool folderLost() const { return program.find("\\\\") != std::string::npos; }
    bool runnable() const { return !folderLost() && FileExists(program); }
};

}  // namespace

MonitorProbe::MonitorProbe(const SharedValues& values) {
    ProbeFiles files;
    // Gives no message: readKivMonit makes the same checks again and reports what is wrong.
    if (!files.runnable()) return;
    platform::removeFile(files.answer);
    // Set before the start so the pointer already shows while the program loads; it is taken back
    // if the start fails.
    busy_.emplace();
    if (auto started = launch::ShellStart(files.program, values.osCode))
        run_.emplace(std::move(*started));
    else
        busy_.reset();
}

// Clearing run_ makes started() false, so a later readKivMonit runs the probe afresh. Does nothing
// harmful when no probe was started.
void MonitorProbe::wait() {
    if (run_) run_->wait();
    run_.reset();
    busy_.reset();
}

void readKivMonit(SharedValues& values, MonitorProbe* ahead) {
    // The paths follow the current folder at this moment, so it must not change between starting a
    // probe ahead and reading its answer.
    ProbeFiles files;
    if (ahead && ahead->started()) {
        ahead->wait();
    } else {
        const std::string& nl = values.lineBreak;
        if (files.folderLost())
            fatal("ScoreEngine Dispatcher has lost its start directory." + nl + "Report problem to development." + nl +
                  "Current directory now is " + files.folder);
        if (!FileExists(files.program)) fatal("Installation problem. File KIVMONIT.EXE not located: " + files.program);
        platform::removeFile(files.answer);  // an answer left from an earlier run is no answer
        forms::BusyPointer busy;
        launch::ShellAndWait(files.program, values.osCode);
        busy.done();
    }
    auto lines = platform::readLines(files.answer);
    // fatal does not return, so the lines are used below only when the file could be read.
    if (!lines) fatal("Failed to read monitor values");
    if (auto fault = readMonitorLines(*lines, values)) fatal(*fault);
    platform::removeFile(files.answer);
}

}  // namespace kiv::shell
