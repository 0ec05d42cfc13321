#include "control/shell/logo_panel.h"

#include "control/shell/buttons/launcher_layout.h"
#include "control/shell/menus/panel_menus.h"
#include "control/shell/restore/backup_restore.h"

#include <string>
#include <vector>

namespace kiv::shell {
namespace {

using forms::ControlDef;
using forms::Kind;

template <class T>
void append(std::vector<ControlDef>& to, T&& more) {
    for (ControlDef& c : more) to.push_back(std::move(c));
}

std::vector<ControlDef> controls() {
    // The tab control with every launcher button, the panel's own buttons and
    // the developer frame, from the button table.
    std::vector<ControlDef> all = launcherControls();
    append(all, backupButtonControls());
    all.push_back({.kind = Kind::Timer, .name = "Timer1", .interval = kTimer1Interval});
    // The menu bar, the text-file list, the picture and the developer label.
    append(all, panelMenuControls());
    return all;
}

}  // namespace

forms::FormDef logoPanelDefinition() {
    // clang-format off
    forms::FormDef def{.name = "frmLogo", .caption = "KIV Switchboard", .border = forms::Border::Fixed,
                       .controls = controls()};
    // clang-format on
    def.clientWidth = kLogoWidth - forms::frameWidth(def);
    def.clientHeight = kLogoHeight - forms::frameHeight(def);
    return def;
}

}  // namespace kiv::shell
