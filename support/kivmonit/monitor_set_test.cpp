// The monitor set and the values KivMonit collects, over emulated hosts.
#include "monitor_set.h"
#include "kivmonit.h"

#include "platform/forms/application.h"
#include "platform/forms/headless.h"
#include "platform/host_identity.h"

#include <gtest/gtest.h>

namespace kivmonit {
namespace {

namespace forms = kiv::forms;
namespace platform = kiv::platform;

// Each work area equals its monitor's area unless a test changes it. The third value is worked out
// before the element is added, so it is true for the first rectangle only.
platform::HostIdentity host(std::vector<platform::Rect> areas) {
    platform::HostIdentity h = platform::defaultHostIdentity();
    h.monitors.clear();
    for (const platform::Rect& a : areas) h.monitors.push_back({a, a, h.monitors.empty()});
    return h;
}

// Left, top, right, bottom in pixels: 1920 x 1080 at the origin, 1280 x 1024 to its left, and 800
// x 600 touching its upper right corner.
const platform::Rect kPrimary{0, 0, 1920, 1080}, kLeft{-1280, 0, 0, 1024}, kAboveRight{1920, -600, 2720, 0};

class Monitors : public ::testing::Test {
protected:
    // The host identity is shared by the process, so it is put back for the tests that follow.
    void TearDown() override { platform::setHostIdentity(platform::defaultHostIdentity()); }
    // Runs the body as a program would, with the host given.
    void on(const platform::HostIdentity& h, const std::function<void()>& body) {
        platform::setHostIdentity(h);
        auto r = forms::runInProcess("", body);
        EXPECT_EQ(r.status, 0) << r.transcript;
    }
};

std::vector<std::int32_t> handles(const clsMonitors& set) {
    std::vector<std::int32_t> out;
    for (const clsMonitor& m : set.Monitors()) out.push_back(m.Handle);
    return out;
}

// The handles 65537, 65539 and 65541 follow the order in which host lists the areas. The first row
// probes at y = -600 + 240 = -360, where only x = 1920 + 320 = 2240 hits a monitor, the upper
// right one. The next row, at y = 120, meets the left monitor at x = -960 and then the primary at
// x = 320.
TEST_F(Monitors, TheScanMeetsThemRowByRowFromTheTop) {
    on(host({kPrimary, kLeft, kAboveRight}), [] {
        clsMonitors set;
        EXPECT_EQ(handles(set), (std::vector<std::int32_t>{65541, 65539, 65537}));
        EXPECT_EQ(set.DesktopLeft(), -1280);
        EXPECT_EQ(set.DesktopTop(), -600);
        EXPECT_EQ(set.DesktopWidth(), 4000);
        EXPECT_EQ(set.DesktopHeight(), 1680);
        const clsMonitor* left = set.find(65539);
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->Left, -1280);
        EXPECT_EQ(left->Width, 1280);
        EXPECT_EQ(left->Height, 1024);
        EXPECT_EQ(left->WorkBottom, 1024);
    });
}

TEST_F(Monitors, AMonitorSmallerThanACellCanBeMissed) {
    // The second monitor ends at x = 2220 and y = 200, while the nearest probe is at (2240, 240),
    // so no probe lands on it.
    on(host({kPrimary, {1920, 0, 2220, 200}}), [] { EXPECT_EQ(clsMonitors().Monitors().size(), 1u); });
}

TEST_F(Monitors, WithoutMultiMonitorSupportTheScreenIsTheOneMonitor) {
    platform::HostIdentity h = host({{0, 0, 640, 480}});
    // This version makes the monitor count metric 0, so Refresh takes the screen as the one
    // monitor, and the lookups below answer -1.
    h.version = {.platformId = 1, .major = 4, .minor = 0};
    on(h, [] {
        clsMonitors set;
        ASSERT_EQ(set.Monitors().size(), 1u);
        const clsMonitor& m = set.Monitors()[0];
        EXPECT_EQ(m.Handle, 0);
        EXPECT_EQ(m.Right, 640);
        EXPECT_EQ(m.WorkBottom, 480);
        EXPECT_EQ(set.DesktopWidth(), 640);
        EXPECT_EQ(set.DesktopHeight(), 480);
        forms::Form window(kivMonitForm());
        EXPECT_EQ(set.GetMonitorFromWindow(window, 0), -1);
        EXPECT_EQ(set.GetMonitorFromXYPoint(1, 1, 0), -1);
    });
}

// The scan meets the left monitor first, so a current monitor on the primary shows that the
// window's own handle was used and not the fallback.
TEST_F(Monitors, TheCurrentMonitorHoldsKivMonitsWindow) {
    on(host({kPrimary, kLeft}), [] {
        forms::Form window(kivMonitForm());
        MonitorReport r = measureMonitors(window, 1040);
        EXPECT_EQ(r.numberOfMonitors, 2);
        EXPECT_EQ(r.current.right, 1920);
        EXPECT_EQ(r.handles, (std::vector<std::int32_t>{65539, 65537}));
        ASSERT_EQ(r.monitors.size(), 2u);
        EXPECT_EQ(r.monitors[0].left, -1280);

        // At 15 twips to the pixel, -15000 is x = -1000, inside the left monitor.
        window.move(-15000, 300, window.width(), window.height());  // on the left monitor
        EXPECT_EQ(measureMonitors(window, 1040).current.left, -1280);
        // 90000 twips are x = 6000, beyond both monitors.
        window.move(90000, 300, window.width(), window.height());  // on none: the collection's first
        EXPECT_EQ(measureMonitors(window, 1040).current.left, -1280);
    });
}

TEST_F(Monitors, CentreOnTheWorkAreaSizeOfAMonitor) {
    platform::HostIdentity h = host({kPrimary, kLeft});
    // Only the height differs from the full area, so a result based on 1080 instead of 1040 would
    // be 300 twips too low on the screen.
    h.monitors[0].workArea = {0, 0, 1920, 1040};
    on(h, [] {
        clsMonitors set;
        forms::Form form({.name = "frmA", .clientWidth = 3000, .clientHeight = 2000});
        forms::Form reference({.name = "frmB", .clientWidth = 3000, .clientHeight = 2000});
        int w = form.width(), ht = form.height();
        set.CenterFormOnMonitor(form);
        // In twips, 1920 x 15 = 28800 and 1040 x 15 = 15600. Without a reference form, the point
        // (1, 1) selects the primary monitor.
        EXPECT_EQ(form.left(), (28800 - w) / 2);
        EXPECT_EQ(form.top(), (15600 - ht) / 2);
        reference.move(-15000, 0, reference.width(), reference.height());
        set.CenterFormOnMonitor(form, &reference);
        // The left monitor starts at -1280 x 15 = -19200 and is 19200 twips wide and 1024 x 15 =
        // 15360 high.
        EXPECT_EQ(form.left(), -19200 + (19200 - w) / 2) << "the monitor's left, not its work area's";
        EXPECT_EQ(form.top(), (15360 - ht) / 2);
    });
    // With this version no monitor handle is found, so the form is centred on the full screen,
    // 1080 x 15 = 16200 twips high, and the smaller work area is not used.
    h.version = {.platformId = 2, .major = 4, .minor = 0};
    on(h, [] {
        forms::Form form({.name = "frmA", .clientWidth = 3000, .clientHeight = 2000});
        clsMonitors().CenterFormOnMonitor(form);
        EXPECT_EQ(form.left(), (28800 - form.width()) / 2);
        EXPECT_EQ(form.top(), (16200 - form.height()) / 2) << "the screen without the monitor functions";
    });
}

TEST(MonitorReport, NumbersInPrintForm) {
    MonitorReport r;
    r.workAreaHeight = 1040;
    r.numberOfMonitors = 1;
    r.current = {0, 0, 1920, 1080, 1920, 1080};
    r.virtualLeft = -1280;
    r.virtualWidth = 3200;
    r.virtualHeight = 1080;
    r.handles = {65537};
    r.monitors = {{-1280, 0, 0, 1024, 1280, 1024}};
    // The single-digit month, day and time parts check that each is padded to two digits.
    auto lines = reportLines(r, "v1.0.0.7", {2026, 1, 7, 9, 5, 3});
    EXPECT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0], "* Current monitor status on 01-07-2026 at 09:05:03 by KivMonit v1.0.0.7");
    EXPECT_EQ(lines[1], "workAreaHeight= 1040 ");
    EXPECT_EQ(lines[9], "virtualLeft=-1280 ");
    EXPECT_EQ(lines[13], "handle=1, 65537 ");
    EXPECT_EQ(lines[14], "handleLeft=1,-1280 ");
    EXPECT_EQ(lines[19], "handleHeight=1, 1024 ");
}

}  // namespace
}  // namespace kivmonit
