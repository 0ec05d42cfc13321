/*
 * Answers questions about screens from the monitor list and version held in a host identity,
 * keeping no state of its own. Handles are computed from a monitor's place in that list, so they
 * hold only while its order stays the same. The version check decides whether the multi-monitor
 * queries exist at all; the rectangle query then tries overlap first and its fallback last.
 */
#include "platform/monitors.h"

#include <algorithm>
#include <climits>

namespace kiv::platform {
namespace {

constexpr MonitorHandle kFirstHandle = 65537;

// Place 0 gives 65537 and place 1 gives 65539; the even numbers between name no monitor.
MonitorHandle handleOf(std::size_t place) { return kFirstHandle + 2 * static_cast<MonitorHandle>(place); }

long long overlap(const Rect& a, const Rect& b) {
    long long w = std::min(a.right, b.right) - std::max(a.left, b.left);
    long long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    // Both sides must be positive: two negative ones would multiply to a positive area. Rectangles
    // that only share an edge give 0.
    return w > 0 && h > 0 ? w * h : 0;
}

// Distance from a rectangle to a monitor along both axes (0 inside), squared.
long long distance(const Rect& r, const Rect& m) {
    auto gap = [](int lo, int hi, int mlo, int mhi) -> long long {
        // The right and bottom edges are exclusive, hence the 1. A rectangle ending at -1499 has
        // its last pixel at -1500, which is 220 from a monitor starting at -1280.
        if (hi <= mlo) return mlo - hi + 1;
        if (lo >= mhi) return lo - mhi + 1;
        return 0;
    };
    long long dx = gap(r.left, r.right, m.left, m.right), dy = gap(r.top, r.bottom, m.top, m.bottom);
    return dx * dx + dy * dy;
}

Rect virtualDesktop(const HostIdentity& host) {
    // Starts inside out, so that the first monitor replaces all four edges.
    Rect v{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const Monitor& m : host.monitors) {
        v.left = std::min(v.left, m.area.left);
        v.top = std::min(v.top, m.area.top);
        v.right = std::max(v.right, m.area.right);
        v.bottom = std::max(v.bottom, m.area.bottom);
    }
    return host.monitors.empty() ? Rect{} : v;
}

}  // namespace

bool hasMonitorServices(const HostIdentity& host) {
    const VersionRecord& v = host.version;
    if (v.platformId == 1) return v.major > 4 || (v.major == 4 && v.minor >= 10);
    if (v.platformId == 2) return v.major >= 5;
    return false;
}

int systemMetric(int index, const HostIdentity& host) {
    const Rect primary = host.monitors.empty() ? Rect{} : host.primary().area;
    // The primary screen's size is answered before the version check, so older hosts have it too.
    if (index == 0) return primary.width();
    if (index == 1) return primary.height();
    if (index < 76 || index > 80 || !hasMonitorServices(host)) return 0;
    Rect v = virtualDesktop(host);
    switch (index) {
        case 76: return v.left;
        case 77: return v.top;
        case 78: return v.width();
        case 79: return v.height();
        default: return static_cast<int>(host.monitors.size());
    }
}

std::optional<MonitorHandle> monitorFromRect(const Rect& rect, MonitorFallback fallback, const HostIdentity& host) {
    if (!hasMonitorServices(host)) return std::nullopt;
    long long best = 0;
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < host.monitors.size(); ++i) {
        long long o = overlap(rect, host.monitors[i].area);
        // The strict comparison keeps the first of equal overlaps, and with best at 0 a monitor
        // that is not touched is never chosen.
        if (o > best) best = o, found = i;
    }
    if (found) return handleOf(*found);
    // 0 says that no monitor was found; nullopt is kept for a host without the call.
    if (host.monitors.empty() || fallback == MonitorFallback::Null) return 0;
    if (fallback == MonitorFallback::Primary) return handleOf(0);
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < host.monitors.size(); ++i)
        if (distance(rect, host.monitors[i].area) < distance(rect, host.monitors[nearest].area)) nearest = i;
    return handleOf(nearest);
}

std::optional<MonitorInfo> monitorInfo(MonitorHandle handle, const HostIdentity& host) {
    if (!hasMonitorServices(host)) return std::nullopt;
    for (std::size_t i = 0; i < host.monitors.size(); ++i) {
        if (handleOf(i) != handle) continue;
        const Monitor& m = host.monitors[i];
        // Being primary follows from the place in the list, not from a flag of the monitor.
        return MonitorInfo{m.area, m.workArea, i == 0};
    }
    return std::nullopt;
}

}  // namespace kiv::platform
