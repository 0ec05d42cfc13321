/*
 * Runs readPeVersion on images built in memory, whole, incomplete and cut short, and checks the
 * status each one gives.
 */
#include "common/pe_version.h"

#include "tests/testkit/crafted_pe.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using testkit::CraftedPe;
using testkit::craftedPe;

TEST(PeVersion, ReadsTheFileVersionOfBothImageKinds) {
    for (bool plus : {false, true}) {
        // 40000 does not fit a signed 16-bit number, so a sign slip in the reader would show.
        PeVersion v = readPeVersion(craftedPe({.version = {7, 0, 40000, 178}, .pe32Plus = plus}));
        EXPECT_EQ(v.status, PeVersionStatus::Found) << plus;
        EXPECT_EQ(v.version, (std::array<std::uint16_t, 4>{7, 0, 40000, 178})) << plus;
    }
}

TEST(PeVersion, TellsMissingUnreadableAndIncompleteResourcesApart) {
    struct Case {
        std::string bytes;
        PeVersionStatus status;
    } cases[] = {
        {"", PeVersionStatus::NoResource},
        {"MZ just text", PeVersionStatus::NoResource},
        {std::string(4096, 'M'), PeVersionStatus::NoResource},
        {craftedPe({.withResource = false}), PeVersionStatus::NoResource},
        {craftedPe({.truncateData = true}), PeVersionStatus::Unreadable},
        {craftedPe({.fixedInfo = false}), PeVersionStatus::NoFixedInfo},
    };
    for (const auto& c : cases) EXPECT_EQ(readPeVersion(c.bytes).status, c.status) << c.bytes.size();
}

TEST(PeVersion, AFileCutBeforeTheEndOfItsVersionDataHasNone) {
    std::string whole = craftedPe({.version = {1, 2, 3, 4}});
    // The last term is the least data the reader accepts: 40 bytes before the fixed info and its
    // 52.
    const std::size_t dataEnd = 0x200 + 0x60 + 92;
    // dataEnd is 700, so steps of 3 end at 699, one byte short of the data's end; the check after
    // the loop takes exactly 700.
    for (std::size_t n = 0; n < dataEnd; n += 3) {
        PeVersion v = readPeVersion(std::string_view(whole).substr(0, n));
        EXPECT_NE(v.status, PeVersionStatus::Found) << n;
    }
    EXPECT_EQ(readPeVersion(std::string_view(whole).substr(0, dataEnd)).status, PeVersionStatus::Found);
}

}  // namespace
}  // namespace kiv
