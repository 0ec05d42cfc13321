/*
 * Checks registry reads against a REGISTRY.INI written into a test folder, and the order of
 * precedence between that file and the host identity.
 */
#include "platform/registry.h"

#include "platform/host_identity.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

namespace kiv::platform {
namespace {

constexpr const char* kProductOptions = "SYSTEM\\CurrentControlSet\\Control\\ProductOptions";

TEST(Registry, ReadsStringValuesOfTheRegistryFile) {
    testkit::ProgramFolder folder;
    folder.write("WINDOWS/REGISTRY.INI",
                 "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\n"
                 "PATH=C:\\PROGRA~1\\MSINFO32.EXE\r\n"
                 "@=the default\r\n"
                 "[HKEY_CURRENT_USER\\Software\\X]\r\n"
                 "PATH=user\r\n");
    auto lm = RegistryRoot::LocalMachine;
    EXPECT_EQ(readRegistryValue(lm, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH"), "C:\\PROGRA~1\\MSINFO32.EXE");
    // Lower case and a trailing backslash must still reach the same section and line.
    EXPECT_EQ(readRegistryValue(lm, "software\\microsoft\\shared tools\\msinfo\\", "path"),
              "C:\\PROGRA~1\\MSINFO32.EXE");
    EXPECT_EQ(readRegistryValue(lm, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", ""), "the default");
    EXPECT_EQ(readRegistryValue(RegistryRoot::CurrentUser, "Software\\X", "PATH"), "user");
    // The same path exists under the current user, so a hit here would mean that the root was
    // ignored.
    EXPECT_FALSE(readRegistryValue(lm, "Software\\X", "PATH"));
    // This key merely begins like a stored one; section names have to match in full.
    EXPECT_FALSE(readRegistryValue(lm, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO"));
}

TEST(Registry, ProductOptionsComeFromTheIdentityUnlessTheFileHoldsThem) {
    testkit::ProgramFolder folder;
    auto lm = RegistryRoot::LocalMachine;
    // Neither a registry file nor platform settings have been written by this test yet, so this is
    // the identity's value without them.
    EXPECT_EQ(readRegistryValue(lm, kProductOptions, "ProductType"), "WinNT");
    folder.usePlatform("[System]\nProductOptions=LanmanNT\n");
    EXPECT_EQ(readRegistryValue(lm, kProductOptions, "producttype"), "LanmanNT");
    // An empty setting must read as a missing value, not as empty text.
    folder.usePlatform("[System]\nProductOptions=\n");
    EXPECT_FALSE(readRegistryValue(lm, kProductOptions, "ProductType"));
    // The identity's setting is still empty here, so "ServerNT" can come from the file alone.
    folder.write("WINDOWS/REGISTRY.INI",
                 "[HKEY_LOCAL_MACHINE\\" + std::string(kProductOptions) + "]\r\nProductType=ServerNT\r\n");
    EXPECT_EQ(readRegistryValue(lm, kProductOptions, "ProductType"), "ServerNT");
}

}  // namespace
}  // namespace kiv::platform
