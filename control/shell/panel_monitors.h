// The launcher panel's own placement: its position kept in WIN.INI [KIV] TOP
// and LEFT, checked against the monitors the probe KIVMONIT.EXE reports, and
// shown as the tool tip of cmdMinimize.
#pragma once

#include "control/shell/board_links.h"
#include "control/shell/shared_values.h"

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/process.h"

#include <optional>
#include <string>
#include <vector>

namespace kiv::shell {

// "Top = 1200, Left = 3360." (each number with its sign position).
std::string positionToolTip(int top, int left);

// savePanelCoordinates: records the panel's Top and Left and refreshes the tool tip.
void savePanelCoordinates(forms::Form& logo);

// KIVMONIT.EXE started ahead of the step that reads its answer (readKivMonit),
// to run while the start does other work: with the busy pointer from its start,
// and only when that step's checks pass, its old answer removed first, and the
// shell starts it. Else nothing starts, and the step runs whole in its place.
class MonitorProbe {
public:
    explicit MonitorProbe(const SharedValues& values);
    // Started and not yet waited for: once waited for, the step runs the probe itself again.
    bool started() const { return run_.has_value(); }
    void wait();

private:
    std::optional<forms::BusyPointer> busy_;
    std::optional<platform::RunningProgram> run_;
};

// positionPanel: places the panel from TOP and LEFT (centred when either is
// missing), runs the monitor probe, centres a panel lost outside a single
// monitor (with a message), records the position and sets the tool tip.
// The probe is the one started ahead, if any.
void positionPanel(const BoardLinks& board, MonitorProbe* probe = nullptr);

// The answer file's lines read into the monitor state; a line with a malformed
// index or value gives the text of the critical message.
std::optional<std::string> readMonitorLines(const std::vector<std::string>& lines, SharedValues& values);

// readKivMonit: runs KIVMONIT.EXE from the current folder, reads KivMonit.TXT and
// deletes it. Every failure shows its critical message and ends the program.
// With a probe started ahead, its run is the one waited for.
void readKivMonit(SharedValues& values, MonitorProbe* ahead = nullptr);

}  // namespace kiv::shell
