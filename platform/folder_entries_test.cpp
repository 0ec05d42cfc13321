/*
 * Runs both forms of eachFolderEntry on real temporary folders. Listings by descriptor are
 * gathered into a map from name to type, which the first test compares with what it created. The
 * second test passes a callback that fails when called, so a refusal must hand over no entry.
 */
#include "platform/folder_entries.h"

#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

namespace kiv::platform {
namespace {

namespace fs = std::filesystem;

std::map<std::string, unsigned char> entriesAt(int fd) {
    std::map<std::string, unsigned char> taken;
    bool read = eachFolderEntry(fd, [&](std::string_view name, unsigned char type) {
        // Callers such as readFolder pass name.data() straight to fstatat, which needs the closing
        // zero.
        EXPECT_EQ(name.data()[name.size()], '\0');
        // A repeated name would vanish in the map, so the failed insertion is what reveals it.
        EXPECT_TRUE(taken.emplace(name, type).second) << name;
    });
    EXPECT_TRUE(read);
    return taken;
}

TEST(FolderEntries, AFolderOfManyReadsIsTakenWholeWithEachKindOnceAndFromItsFirstEachTime) {
    testkit::ProgramFolder folder;
    fs::path at = folder.programFolder() / "MANY";
    // Far more names than one read of the kernel holds.
    const std::string padding(60, 'x');
    // A record takes over 80 bytes, so 4096 bytes hold fewer than 52 of these names.
    for (int i = 0; i < 1200; ++i) folder.write("KIV/MANY/" + std::to_string(i) + padding + ".MUS", "m");
    fs::create_directories(at / "SUB");
    // The target does not exist: the link must be listed by its own type, unfollowed.
    fs::create_symlink(at / "0" / padding, at / "LINK");

    int fd = ::open(at.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // The first round leaves the descriptor at the folder's end; the second finds entries only
    // through the rewind.
    for (int round = 0; round < 2; ++round) {
        auto taken = entriesAt(fd);
        EXPECT_EQ(taken.size(), 1202u);
        EXPECT_FALSE(taken.contains(".") || taken.contains(".."));
        EXPECT_EQ(taken["SUB"], DT_DIR);
        EXPECT_EQ(taken["LINK"], DT_LNK);
        EXPECT_EQ(taken["1199" + padding + ".MUS"], DT_REG);
    }
    ::close(fd);

    std::size_t byPath = 0;
    EXPECT_TRUE(eachFolderEntry(at.c_str(), [&](std::string_view, unsigned char) { ++byPath; }));
    EXPECT_EQ(byPath, 1202u);
}

TEST(FolderEntries, WhatIsNoFolderCannotBeRead) {
    testkit::ProgramFolder folder;
    folder.write("KIV/A.MUS", "a");
    fs::path file = folder.programFolder() / "A.MUS";
    auto none = [](std::string_view, unsigned char) { ADD_FAILURE(); };
    EXPECT_FALSE(eachFolderEntry(file.c_str(), none));
    EXPECT_FALSE(eachFolderEntry((folder.programFolder() / "MISSING").c_str(), none));
    EXPECT_FALSE(eachFolderEntry(-1, none));
    // Without O_DIRECTORY the open succeeds, so the refusal comes from getdents64 itself.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(eachFolderEntry(fd, none));
    ::close(fd);
}

}  // namespace
}  // namespace kiv::platform
