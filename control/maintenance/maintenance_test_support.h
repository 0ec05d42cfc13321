// The file-maintenance panels in a test: the switchboard panel's program
// folder, and the panel opened in a scripted session.
#pragma once

#include "control/maintenance/panel_links.h"
#include "tests/testkit/switchboard_panel.h"

#include <memory>
#include <string>

namespace kiv::testkit {

template <typename Panel>
class MaintenancePanelTest : public SwitchboardPanelTest {
protected:
    MaintenancePanelTest() {
        folder.write("KIV/KIVPROJ.PRO", testkit::crlf({"* options"}));
        options.staffRange = 32;
    }

    forms::InProcessSession open(const std::string& script) {
        panel = std::make_unique<Panel>(
            maintenance::PanelLinks{shell, options, optionsPath, names, {[this] { ++hidden; }, [this] { ++shown; }}});
        return session(script, panel->form());
    }

    std::unique_ptr<Panel> panel;
};

}  // namespace kiv::testkit
