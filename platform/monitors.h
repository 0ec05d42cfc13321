// The monitor services of the emulated host, from its identity (host_identity.h):
// the system metrics of the screen and of the virtual desktop, the
// monitor-from-rectangle query and the monitor information. A monitor's handle
// is 65537 + 2 x its place in the identity's list (the primary first); 0 names
// none. Hosts older than Windows 98 and Windows 2000 lack the multi-monitor
// services: their metrics 76..80 are 0 and the two calls are missing.
#pragma once

#include "platform/host_identity.h"

#include <cstdint>
#include <optional>

namespace kiv::platform {

using MonitorHandle = std::int32_t;

// What a monitor query gives when the rectangle lies on no monitor.
enum class MonitorFallback { Null = 0, Primary = 1, Nearest = 2 };

struct MonitorInfo {
    Rect area;
    Rect workArea;
    bool primary = false;
};

// Windows 98, ME, 2000 and later.
bool hasMonitorServices(const HostIdentity& host);

// GetSystemMetrics: 0 and 1 the primary screen in pixels; 76..79 the virtual
// desktop's left, top, width and height; 80 the number of monitors; 0 otherwise.
int systemMetric(int index, const HostIdentity& host);

// MonitorFromRect: the monitor the rectangle overlaps most (the first of equal
// overlaps); on none, the fallback's answer. nullopt when the host lacks the call.
std::optional<MonitorHandle> monitorFromRect(const Rect& rect, MonitorFallback fallback, const HostIdentity& host);

// GetMonitorInfo; nullopt for a handle that names no monitor, or without the call.
std::optional<MonitorInfo> monitorInfo(MonitorHandle handle, const HostIdentity& host);

}  // namespace kiv::platform
