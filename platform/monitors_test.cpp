/*
 * Checks the screen metrics, the monitor queries and the version rule on made-up host identities.
 * Most checks use a host with a second monitor to the left of the primary and partly above it, so
 * that negative coordinates are covered; tables then run through rectangles and versions.
 */
#include "platform/monitors.h"

#include <gtest/gtest.h>

namespace kiv::platform {
namespace {

HostIdentity twoMonitors() {
    HostIdentity h = defaultHostIdentity();
    // A screen of 1280 by 1024 whose work area ends 30 pixels higher, which tells the two
    // rectangles apart in the checks of monitorInfo.
    h.monitors.push_back({{-1280, -200, 0, 824}, {-1280, -200, 0, 794}, false});
    return h;
}

TEST(Monitors, MetricsOfTheVirtualDesktop) {
    HostIdentity h = twoMonitors();
    EXPECT_EQ(systemMetric(0, h), 1920);
    EXPECT_EQ(systemMetric(1, h), 1080);
    EXPECT_EQ(systemMetric(76, h), -1280);
    EXPECT_EQ(systemMetric(77, h), -200);
    // The width runs from -1280 to 1920, which is 3200, and the height from -200 to 1080, which is
    // 1280.
    EXPECT_EQ(systemMetric(78, h), 3200);
    EXPECT_EQ(systemMetric(79, h), 1280);
    EXPECT_EQ(systemMetric(80, h), 2);
    EXPECT_EQ(systemMetric(81, h), 0);
    h.version = {.platformId = 2, .major = 4, .minor = 0};  // NT 4: no multi-monitor services
    EXPECT_FALSE(hasMonitorServices(h));
    EXPECT_EQ(systemMetric(78, h), 0);
    EXPECT_EQ(systemMetric(80, h), 0);
    EXPECT_EQ(systemMetric(0, h), 1920);
    // An empty optional is expected here, not handle 0, which would be an optional with a value.
    EXPECT_FALSE(monitorFromRect({0, 0, 1, 1}, MonitorFallback::Primary, h));
    EXPECT_FALSE(monitorInfo(65537, h));
}

TEST(Monitors, WhichMonitorARectangleIsOn) {
    HostIdentity h = twoMonitors();
    // The rectangle from -100 to 300 has 100 columns on the second monitor and 300 on the primary,
    // so the primary wins; from -300 to 100 it is the other way round. The one at -1500 lies 220
    // from the second monitor and 1500 from the primary.
    struct Case {
        Rect rect;
        MonitorFallback fallback;
        MonitorHandle handle;
    } cases[] = {
        {{10, 10, 11, 11}, MonitorFallback::Null, 65537},
        {{-10, 10, -9, 11}, MonitorFallback::Null, 65539},
        {{1919, 1079, 1920, 1080}, MonitorFallback::Null, 65537},
        {{1920, 0, 1921, 1}, MonitorFallback::Null, 0},       // right and bottom edges lie outside
        {{-100, 0, 300, 100}, MonitorFallback::Null, 65537},  // the larger overlap
        {{-300, 0, 100, 100}, MonitorFallback::Null, 65539},
        {{5000, 100, 5001, 101}, MonitorFallback::Primary, 65537},
        {{-1500, 100, -1499, 101}, MonitorFallback::Nearest, 65539},
        {{-1500, 100, -1499, 101}, MonitorFallback::Primary, 65537},
    };
    for (const Case& c : cases)
        EXPECT_EQ(monitorFromRect(c.rect, c.fallback, h), c.handle) << c.rect.left << "," << c.rect.top;
    auto second = monitorInfo(65539, h);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->workArea.bottom, 794);
    EXPECT_FALSE(second->primary);
    EXPECT_TRUE(monitorInfo(65537, h)->primary);
    // 65541 would be place 2, one past the last of the two monitors.
    EXPECT_FALSE(monitorInfo(65541, h));
}

TEST(Monitors, WhichHostsHaveTheServices) {
    // The rows sit on both sides of each limit: 4.0 against 4.10 on platform 1, and 4.0 against
    // 5.0 on platform 2.
    struct Case {
        int platformId, major, minor;
        bool has;
    } cases[] = {{0, 3, 10, false}, {1, 4, 0, false}, {1, 4, 10, true}, {1, 4, 90, true},
                 {2, 4, 0, false},  {2, 5, 0, true},  {2, 6, 1, true}};
    for (const Case& c : cases) {
        HostIdentity h = defaultHostIdentity();
        h.version.platformId = c.platformId, h.version.major = c.major, h.version.minor = c.minor;
        EXPECT_EQ(hasMonitorServices(h), c.has) << c.platformId << " " << c.major << "." << c.minor;
    }
}

}  // namespace
}  // namespace kiv::platform
