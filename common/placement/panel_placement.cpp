#include "common/placement/panel_placement.h"

#include "common/placement/win_ini_keys.h"
#include "common/vb_numbers.h"
#include "platform/host_identity.h"

#include <algorithm>
#include <cstdint>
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
    auto overlap = [&](const platform::Rect& r) {
        auto span = [](std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
            return std::max<std::int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
        };
        return span(panel.left, panel.left + panel.width, std::int64_t{r.left} * t, std::int64_t{r.right} * t) *
               span(panel.top, panel.top + panel.height, std::int64_t{r.top} * t, std::int64_t{r.bottom} * t);
    };
    // The whole rectangle on work areas (which do not overlap): the panel shows
    // whole, across monitors perhaps, with no part in a gap between them.
    std::int64_t covered = 0;
    bool pointShown = false;  // a panel without size: where it stands
    for (const platform::Monitor& m : id.monitors) {
        covered += overlap(workAreaOf(m));
        pointShown = pointShown || holds(workAreaOf(m), t, panel.left, panel.top, false);
    }
    if (panel.width <= 0 || panel.height <= 0 ? pointShown : covered >= std::int64_t{panel.width} * panel.height)
        return;
    // Else into the work area it overlaps most; one that overlaps none is centred on the primary monitor's.
    const platform::Rect* best = nullptr;
    std::int64_t most = 0;
    for (const platform::Monitor& m : id.monitors)
        if (std::int64_t o = overlap(workAreaOf(m)); o > most) {
            most = o;
            best = &workAreaOf(m);
        }
    if (!best) {
        if (id.monitors.empty()) return;
        // Centred on the primary monitor as a panel without a stored place is, then kept off its taskbar.
        const platform::Rect& screen = id.primary().area;
        panel.left = screen.left * t + (screen.width() * t - panel.width) / 2;
        panel.top = screen.top * t + (screen.height() * t - panel.height) / 2;
        best = &workAreaOf(id.primary());
    }
    panel.left = keptWithin(panel.left, panel.width, best->left * t, best->right * t);
    panel.top = keptWithin(panel.top, panel.height, best->top * t, best->bottom * t);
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
        if (placement != Placement::ReadAsStored) keepInWorkArea(panel);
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
