/*
 * Checks the computer name and the OS code against host identities that the tests swap in for the
 * whole process, so the fixture keeps the identity it found and puts it back in its destructor.
 */
#include "control/shell/platform_query.h"

#include "platform/host_identity.h"

#include <gtest/gtest.h>

namespace kiv::shell {
namespace {

class PlatformQuery : public ::testing::Test {
protected:
    ~PlatformQuery() override { platform::setHostIdentity(saved_); }
    void named(std::string name) {
        platform::HostIdentity id = saved_;
        id.computerName = std::move(name);
        platform::setHostIdentity(id);
    }
    platform::HostIdentity saved_ = platform::hostIdentity();
};

TEST_F(PlatformQuery, TheComputerNameEndsAtItsFirstNulAndFitsItsBuffer) {
    // The explicit length 9 keeps the three NULs in the string; a plain literal would stop at the
    // first.
    named(std::string("STUDIO\0\0\0", 9));
    EXPECT_EQ(Get_ComputerName(), "STUDIO");
    named("ENGRAVING-WORKSTATION-NUMBER-7");
    EXPECT_EQ(Get_ComputerName(), "ENGRAVING-WORKSTATION-NU");
    named("");
    EXPECT_EQ(Get_ComputerName(), "");
}

TEST_F(PlatformQuery, TheOsCodeAndBitsOfTheHost) {
    platform::HostIdentity id = platform::defaultHostIdentity();
    id.processorArchitecture = 9;
    platform::setHostIdentity(id);
    SharedValues v;
    getOS(v);
    EXPECT_EQ(v.osCode, "XP Microsoft Windows XP Professional (Version Service Pack 3 Build 2600)");
    EXPECT_EQ(v.platformCode(), "XP");
    EXPECT_EQ(v.processorBits, "64");
    // getOS fills the same v again, so the values of the first reading have to be overwritten.
    id.version.available = false;
    platform::setHostIdentity(id);
    getOS(v);
    EXPECT_EQ(v.osCode, "00");
    EXPECT_EQ(v.processorBits, "00");
}

}  // namespace
}  // namespace kiv::shell
