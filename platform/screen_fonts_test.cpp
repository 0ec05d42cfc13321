/*
 * Installs platform settings from text and checks the font list read from them, then the fallback
 * under empty settings.
 */
#include "platform/screen_fonts.h"

#include "platform/platform_settings.h"

#include <gtest/gtest.h>

namespace kiv::platform {
namespace {

TEST(ScreenFonts, ComeFromThePlatformSettingsInTheirOrder) {
    // " Arial " loses its spaces and the empty piece between the two semicolons is dropped, which
    // leaves three names.
    setPlatformSettings(PlatformSettings::parse("[Screen]\nFonts=Times New Roman; Arial ;;Symbol\n"));
    EXPECT_EQ(screenFonts(), (std::vector<std::string>{"Times New Roman", "Arial", "Symbol"}));
    setPlatformSettings(PlatformSettings::parse(""));
    EXPECT_EQ(screenFonts(), (std::vector<std::string>{"Arial", "Courier New", "Times New Roman"}));
}

}  // namespace
}  // namespace kiv::platform
