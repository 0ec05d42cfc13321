#include "common/placement/panel_placement.h"

#include "common/placement/win_ini_keys.h"
#include "common/vb_numbers.h"
#include "platform/host_identity.h"

#include <optional>
#include <string>

namespace kiv::placement {
namespace {

// A stored position as the form takes it: the leading number, in whole twips.
std::optional<int> twipsOf(const std::string& text) { return vbCLng(vbVal(text, ValRule::SettingsValue)); }

// One edge of the panel moved so that the panel lies in [low, high) where it can.
int keptWithin(int start, int size, int low, int high) {
    if (start + size > high) start = high - size;
    return start < low ? low : start;
}

const platform::Rect& workAreaOf(const platform::Monitor& m) {
    return m.workArea.width() > 0 && m.workArea.height() > 0 ? m.workArea : m.area;
}

// A point of the rectangle, its right and bottom edges included or not.
bool holds(const platform::Rect& r, int t, int x, int y, bool edges) {
    int right = r.right * t - (edges ? 0 : 1), bottom = r.bottom * t - (edges ? 0 : 1);
    return x >= r.left * t && x <= right && y >= r.top * t && y <= bottom;
}

}  // namespace

void keepInWorkArea(PanelGeometry& panel) {
    const platform::HostIdentity& id = platform::screenIdentity();
    const int t = id.twipsPerPixel;
    // The monitor that holds the panel's top left corner; none: left as it is.
    const platform::Monitor* at = nullptr;
    for (const platform::Monitor& m : id.monitors)
        if (holds(m.area, t, panel.left, panel.top, false)) at = &m;
    if (!at) return;
    // A bottom right corner in some work area: the panel shows whole (across monitors perhaps).
    for (const platform::Monitor& m : id.monitors)
        if (holds(workAreaOf(m), t, panel.left + panel.width, panel.top + panel.height, true)) return;
    const platform::Rect& w = workAreaOf(*at);
    panel.left = keptWithin(panel.left, panel.width, w.left * t, w.right * t);
    panel.top = keptWithin(panel.top, panel.height, w.top * t, w.bottom * t);
}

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
    positionPanel(panel, placement, screen, registrySection());
}

void positionPanel(PanelGeometry& panel, Placement placement, ScreenSize screen, const platform::ProfileSection& kiv) {
    if (placement == Placement::CentreOnly) {
        centrePanel(panel, screen);
        return;
    }
    std::string top = kiv.value(kKeyTop).value_or(""), left = kiv.value(kKeyLeft).value_or("");
    auto topTwips = twipsOf(top), leftTwips = twipsOf(left);
    if (!top.empty() && !left.empty() && topTwips && leftTwips) {
        panel.left = *leftTwips;
        panel.top = *topTwips;
        keepInWorkArea(panel);
    } else {
        centrePanel(panel, screen);
    }
    if (placement == Placement::ReadAndWriteBack) savePanelCoordinates(panel);
}

void savePanelCoordinates(const PanelGeometry& panel) {
    const std::string top = std::to_string(panel.top), left = std::to_string(panel.left);
    WinIniWrite({{kKeyTop, top}, {kKeyLeft, left}});
}

int heightForPlatform(int designHeight, std::string_view osCode) {
    return osCode.substr(0, 2) == "XP" ? designHeight : designHeight + kNonXPExtraHeight;
}

}  // namespace kiv::placement
