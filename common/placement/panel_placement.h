// Panel placement: every panel opens where the last panel of the suite was
// left (WIN.INI [KIV] TOP and LEFT), or centred when either is missing. The
// switchboard's panels write their position back; the utilities only read it.
#pragma once

#include "platform/profile.h"

#include <string_view>

namespace kiv::placement {

// A panel's position and size in twips, as the forms hold them.
struct PanelGeometry {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ScreenSize {
    int width = 0;   // twips
    int height = 0;  // twips
};
// The primary screen of the running host, in twips.
ScreenSize primaryScreen();

enum class Placement {
    ReadAndWriteBack,  // the switchboard's panels: place, then record the position
    ReadOnly,          // the utilities' copies, the selector's first panel
    ReadAsStored,      // the switchboard's start: read, not yet kept on the screen (its own test comes first)
    CentreOnly,        // KivVert: always centred, WIN.INI not read
};

// Places the panel (its size is not changed).
void positionPanel(PanelGeometry& panel, Placement placement, ScreenSize screen = primaryScreen());
// The same with [KIV] as read already (registrySection), for a start that reads its
// other keys from that reading with no write between.
void positionPanel(PanelGeometry& panel, Placement placement, ScreenSize screen, const platform::ProfileSection& kiv);
// A panel that would not show whole (its corners in work areas) is moved as far
// as it takes to lie inside the work area it overlaps most; one that lies on no
// monitor is centred on the primary monitor's work area.
void keepInWorkArea(PanelGeometry& panel);
// Records the panel's position in TOP and LEFT.
void savePanelCoordinates(const PanelGeometry& panel);

// Left and Top that centre the panel: each difference rounded to whole twips, then halved toward zero.
void centrePanel(PanelGeometry& panel, ScreenSize screen);

// The height a panel gets at load: 200 twips more on platforms whose OS code
// does not begin with "XP".
int heightForPlatform(int designHeight, std::string_view osCode);
inline constexpr int kNonXPExtraHeight = 200;

}  // namespace kiv::placement
