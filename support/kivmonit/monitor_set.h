// The monitors of the machine as KivMonit measures them: clsMonitor, one
// monitor's rectangle and work area in pixels of the virtual desktop, and
// clsMonitors, the set found by scanning the virtual desktop on a grid.
#pragma once

#include "platform/forms/form.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kivmonit {

struct clsMonitor {
    std::int32_t Handle = 0;  // 0 when the system has no multi-monitor support
    std::int32_t Height = 0, Width = 0;
    std::int32_t Left = 0, Right = 0, Top = 0, Bottom = 0;
    std::int32_t WorkLeft = 0, WorkRight = 0, WorkTop = 0, WorkBottom = 0;
};

class clsMonitors {
public:
    clsMonitors();  // runs Refresh

    // Keyed by the handle's decimal text, in the order the scan met them.
    const std::vector<clsMonitor>& Monitors() const { return monitors_; }
    void setMonitors(std::vector<clsMonitor> monitors) { monitors_ = std::move(monitors); }
    const clsMonitor* find(std::int32_t handle) const;

    // The virtual desktop (system metrics 76..79), or without multi-monitor
    // support 0, 0 and the screen's size in pixels.
    std::int32_t DesktopLeft() const;
    std::int32_t DesktopTop() const;
    std::int32_t DesktopWidth() const;
    std::int32_t DesktopHeight() const;

    // The monitor of the window (its rectangle): -1 when the system lacks the
    // monitor functions, 0 when none. Flags 0: no fallback; 1: the primary.
    std::int32_t GetMonitorFromWindow(kiv::forms::Form& window, int flags) const;
    // The monitor of the 1-by-1 rectangle at (x, y); -1 on any failure.
    std::int32_t GetMonitorFromXYPoint(std::int32_t x, std::int32_t y, int flags) const;
    // Centres the form on the work area's size of its monitor: that of the
    // reference form, else that of the point (1, 1); the screen without one.
    void CenterFormOnMonitor(kiv::forms::Form& form, kiv::forms::Form* reference = nullptr) const;

    // Rebuilds Monitors by the grid scan (see the .cpp).
    void Refresh();

private:
    std::int32_t GetMetricOrDefault(int index, std::int32_t fallback) const;
    // The system call's result: 1 when filled, 0 when the call failed, -1 without the call.
    int FillMonitorInfo(std::int32_t handle, clsMonitor& monitor) const;

    std::vector<clsMonitor> monitors_;
};

}  // namespace kivmonit
