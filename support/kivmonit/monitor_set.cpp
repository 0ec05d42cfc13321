#include "monitor_set.h"

#include "platform/forms/application.h"
#include "platform/host_identity.h"
#include "platform/monitors.h"

#include <cmath>

namespace kivmonit {
namespace platform = kiv::platform;
namespace forms = kiv::forms;

namespace {

constexpr int kVirtualLeft = 76, kVirtualTop = 77, kVirtualWidth = 78, kVirtualHeight = 79, kMonitorCount = 80;
// The scan's grid: one probe in the middle of every 640 x 480 cell.
constexpr std::int32_t kStepX = 640, kStepY = 480;

platform::MonitorFallback fallbackOf(int flags) { return static_cast<platform::MonitorFallback>(flags); }

int twipsPerPixel() { return forms::app().screen().twipsPerPixel; }

// Twips to whole pixels, as the programs divide: both rounded, then whole-number division.
std::int32_t pixels(double twips) {
    long t = std::lround(twips);
    return static_cast<std::int32_t>(t / twipsPerPixel());
}

}  // namespace

clsMonitors::clsMonitors() { Refresh(); }

const clsMonitor* clsMonitors::find(std::int32_t handle) const {
    for (const clsMonitor& m : monitors_)
        if (m.Handle == handle) return &m;
    return nullptr;
}

std::int32_t clsMonitors::GetMetricOrDefault(int index, std::int32_t fallback) const {
    const auto& host = platform::screenIdentity();
    return platform::systemMetric(kMonitorCount, host) != 0 ? platform::systemMetric(index, host) : fallback;
}

std::int32_t clsMonitors::DesktopLeft() const { return GetMetricOrDefault(kVirtualLeft, 0); }
std::int32_t clsMonitors::DesktopTop() const { return GetMetricOrDefault(kVirtualTop, 0); }
std::int32_t clsMonitors::DesktopWidth() const {
    return GetMetricOrDefault(kVirtualWidth, pixels(forms::app().screenWidth()));
}
std::int32_t clsMonitors::DesktopHeight() const {
    return GetMetricOrDefault(kVirtualHeight, pixels(forms::app().screenHeight()));
}

std::int32_t clsMonitors::GetMonitorFromWindow(forms::Form& window, int flags) const {
    int tpp = twipsPerPixel();
    platform::Rect r{window.left() / tpp, window.top() / tpp, (window.left() + window.width()) / tpp,
                     (window.top() + window.height()) / tpp};
    auto handle = platform::monitorFromRect(r, fallbackOf(flags), platform::screenIdentity());
    return handle ? *handle : -1;
}

std::int32_t clsMonitors::GetMonitorFromXYPoint(std::int32_t x, std::int32_t y, int flags) const {
    auto handle = platform::monitorFromRect({x, y, x + 1, y + 1}, fallbackOf(flags), platform::screenIdentity());
    return handle ? *handle : -1;
}

int clsMonitors::FillMonitorInfo(std::int32_t handle, clsMonitor& m) const {
    const auto& host = platform::screenIdentity();
    if (!platform::hasMonitorServices(host)) return -1;
    auto info = platform::monitorInfo(handle, host);
    if (!info) return 0;
    m.Handle = handle;
    m.Left = info->area.left;
    m.Right = info->area.right;
    m.Top = info->area.top;
    m.Bottom = info->area.bottom;
    m.WorkLeft = info->workArea.left;
    m.WorkRight = info->workArea.right;
    m.WorkTop = info->workArea.top;
    m.WorkBottom = info->workArea.bottom;
    m.Height = m.Bottom - m.Top;
    m.Width = m.Right - m.Left;
    return 1;
}

// Without multi-monitor support: one monitor of the screen's size, handle 0.
// Else a probe in the middle of each grid cell, row by row from the top and left
// to right, so the collection holds the monitors in the order the scan first
// meets them. The rows run while y is at most the desktop's height and the
// columns while x is at most its width (the sizes, not the far edges), as the
// monitor set has always been scanned; a monitor smaller than a cell can be missed.
void clsMonitors::Refresh() {
    monitors_.clear();
    if (platform::systemMetric(kMonitorCount, platform::screenIdentity()) == 0) {
        clsMonitor m;
        m.Right = m.WorkRight = m.Width = pixels(forms::app().screenWidth());
        m.Bottom = m.WorkBottom = m.Height = pixels(forms::app().screenHeight());
        monitors_.push_back(m);
        return;
    }
    for (std::int32_t y = DesktopTop(); y <= DesktopHeight(); y += kStepY) {
        for (std::int32_t x = DesktopLeft(); x <= DesktopWidth(); x += kStepX) {
            std::int32_t handle = GetMonitorFromXYPoint(x + kStepX / 2, y + kStepY / 2, 0);
            if (handle == 0) continue;
            if (handle < 0) return;
            if (find(handle)) continue;  // met again
            clsMonitor m;
            FillMonitorInfo(handle, m);
            m.Handle = handle;
            monitors_.push_back(m);
        }
    }
}

void clsMonitors::CenterFormOnMonitor(forms::Form& form, forms::Form* reference) const {
    std::int32_t handle = reference ? GetMonitorFromWindow(*reference, 1) : GetMonitorFromXYPoint(1, 1, 1);
    if (handle > 0) {
        clsMonitor m;
        if (FillMonitorInfo(handle, m) != 1) return;
        int tpp = twipsPerPixel();
        int workWidth = tpp * (m.WorkRight - m.WorkLeft), workHeight = tpp * (m.WorkBottom - m.WorkTop);
        // The offsets are the monitor rectangle's, not its work area's.
        form.move(tpp * m.Left + (workWidth - form.width()) / 2, tpp * m.Top + (workHeight - form.height()) / 2,
                  form.width(), form.height());
        return;
    }
    form.move((forms::app().screenWidth() - form.width()) / 2, (forms::app().screenHeight() - form.height()) / 2,
              form.width(), form.height());
}

}  // namespace kivmonit
