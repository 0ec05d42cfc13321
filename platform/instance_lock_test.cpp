/*
 * Takes the lock twice in one process, against a child process that is then killed, and in a
 * read-only folder, and checks the state each attempt reports.
 */
#include "platform/instance_lock.h"

#include "platform/files.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

namespace kiv::platform {
namespace {

using State = InstanceLock::State;

TEST(InstanceLock, OneHolderAtATime) {
    testkit::ProgramFolder folder;
    {
        InstanceLock first("C:\\KIV\\KIV.LCK");
        EXPECT_EQ(first.state(), State::Held);
        // flock ties the lock to the opening of the file, so a second opening conflicts even
        // within one process.
        InstanceLock second("C:\\KIV\\KIV.LCK");
        EXPECT_EQ(second.state(), State::HeldByOther);
    }
    InstanceLock again("C:\\KIV\\KIV.LCK");
    EXPECT_EQ(again.state(), State::Held);
}

TEST(InstanceLock, TheHostReleasesTheLockOfAProcessThatDied) {
    testkit::ProgramFolder folder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock held("C:\\KIV\\KIV.LCK");
        char c = held.state() == State::Held ? 'y' : 'n';
        // The byte goes out after the lock attempt, so the parent's read waits until the child has
        // its answer.
        if (::write(ready[1], &c, 1) != 1) ::_exit(2);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    // The temporary is gone at the end of this statement, so it holds nothing open afterwards.
    EXPECT_EQ(InstanceLock("C:\\KIV\\KIV.LCK").state(), State::HeldByOther);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child has been waited for, so its descriptors are closed by now.
    EXPECT_EQ(InstanceLock("C:\\KIV\\KIV.LCK").state(), State::Held);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(InstanceLock, AFolderThatTakesNoFilesStillLocksAnExistingLockFile) {
    testkit::ProgramFolder folder;
    ASSERT_TRUE(setReadOnly("C:\\KIV", true));
    // No lock file exists yet, and the folder takes none.
    EXPECT_EQ(InstanceLock("C:\\KIV\\KIV.LCK").state(), State::Unavailable);
    EXPECT_FALSE(folder.exists("KIV/KIV.LCK"));
    ASSERT_TRUE(setReadOnly("C:\\KIV", false));
    folder.write("KIV/KIV.LCK", "");
    ASSERT_TRUE(setReadOnly("C:\\KIV", true));
    InstanceLock first("C:\\KIV\\KIV.LCK");
    EXPECT_EQ(first.state(), State::Held);
    EXPECT_EQ(InstanceLock("C:\\KIV\\KIV.LCK").state(), State::HeldByOther);
    ASSERT_TRUE(setReadOnly("C:\\KIV", false));
}

}  // namespace
}  // namespace kiv::platform
