#include "common/placement/panel_placement.h"

#include "common/placement/win_ini_keys.h"
#include "common/vb_numbers.h"
#include "platform/host_identity.h"

#include <optional>
#include <string>

namespace kiv::placement {
namespace {

// A stored position as the form takes it: the leading number, in whole twips.
std::optional<int> twipsOf(const std::string& text) {
    return vbCLng(vbVal(text, ValRule::SettingsValue));
}

}  // namespace

ScreenSize primaryScreen() {
    const platform::HostIdentity& id = platform::screenIdentity();
    const platform::Rect& area = id.primary().area;
    return {(area.right - area.left) * id.twipsPerPixel, (area.bottom - area.top) * id.twipsPerPixel};
}

void centrePanel(PanelGeometry& panel, ScreenSize screen) {
    panel.left = (screen.width - panel.width) / 2;
    panel.top = (screen.height - panel.height) / 2;
}

void positionPanel(PanelGeometry& panel, Placement placement, ScreenSize screen) {
    if (placement == Placement::CentreOnly) {
        centrePanel(panel, screen);
        return;
    }
    std::string top = getRegistry(kKeyTop), left = getRegistry(kKeyLeft);
    auto topTwips = twipsOf(top), leftTwips = twipsOf(left);
    if (!top.empty() && !left.empty() && topTwips && leftTwips) {
        panel.left = *leftTwips;
        panel.top = *topTwips;
    } else {
        centrePanel(panel, screen);
    }
    if (placement == Placement::ReadAndWriteBack) savePanelCoordinates(panel);
}

void savePanelCoordinates(const PanelGeometry& panel) {
    WinIniWrite(kKeyTop, std::to_string(panel.top));
    WinIniWrite(kKeyLeft, std::to_string(panel.left));
}

int heightForPlatform(int designHeight, std::string_view osCode) {
    return osCode.substr(0, 2) == "XP" ? designHeight : designHeight + kNonXPExtraHeight;
}

}  // namespace kiv::placement
