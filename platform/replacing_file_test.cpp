/*
 * Exercises ReplacingFile against real files in a test drive. The first test compares streamed
 * output with that of replaceFile for many piece sizes, the second drives commits, failures, drops
 * and refusals. Both also count the files in the folder, because a temporary file left behind
 * would not show in the target's content.
 */
#include "platform/replacing_file.h"

#include "platform/files.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

namespace kiv::platform {
namespace {

namespace fs = std::filesystem;

// Gives the tests a fresh drive and a view of it through host paths, so that results are checked
// without going through the code under test.
class ReplacingFileTest : public ::testing::Test {
protected:
    testkit::ProgramFolder folder;
    fs::path host(const std::string& rel) const { return folder.driveC() / rel; }
    // Counts every directory entry whatever its name, so the tests need not know how a temporary
    // file is called.
    std::size_t filesInKiv() const {
        std::size_t count = 0;
        for ([[maybe_unused]] auto& e : fs::directory_iterator(host("KIV"))) ++count;
        return count;
    }
};

// Bytes in pieces of every size around the buffer's block: the file holds what
// the whole-text replace writes, with the old file's permission bits kept.
TEST_F(ReplacingFileTest, TheFileHoldsWhatTheWholeTextReplaceWrites) {
    struct Case {
        const char* name;
        std::vector<std::size_t> pieces;  // lengths written one after another
    };
    // The lengths sit around 65536: 65535 + 1 fills it exactly before one more byte follows, while
    // 65530 + 10 passes it by 4 within one piece. The last case adds up to 270,000 bytes from
    // small writes.
    const Case cases[] = {
        {"nothing", {}},
        {"one empty piece", {0}},
        {"short lines", {5, 1, 0, 70, 3}},
        {"up to the block's edge", {65535, 1, 1}},
        {"over the block's edge", {65530, 10, 65536}},
        {"a piece bigger than a block", {3, 200000, 7}},
        {"many small pieces", std::vector<std::size_t>(30000, 9)},
    };
    for (const Case& c : cases) {
        std::string whole;
        ReplacingFile file("C:\\KIV\\STREAMED.TXT");
        for (std::size_t length : c.pieces) {
            std::string piece;
            // The letter depends on the position in the whole text, not in the piece, so lost or
            // swapped pieces change the content.
            for (std::size_t i = 0; i < length; ++i) piece += static_cast<char>('a' + (whole.size() + i) % 26);
            whole += piece;
            file.write(piece);
        }
        EXPECT_TRUE(file.good()) << c.name;
        ASSERT_TRUE(file.commit()) << c.name;
        ASSERT_TRUE(replaceFile("C:\\KIV\\WHOLE.TXT", whole)) << c.name;
        EXPECT_EQ(folder.read("KIV/STREAMED.TXT"), folder.read("KIV/WHOLE.TXT")) << c.name;
        // Guards against both files being short in the same way, which the comparison above would
        // let through.
        EXPECT_EQ(folder.read("KIV/STREAMED.TXT").size(), whole.size()) << c.name;
    }
    folder.write("KIV/OLD.TXT", "old");
    fs::permissions(host("KIV/OLD.TXT"), fs::perms(0640));
    // The second round replaces the result of the first, so the permission bits have to survive
    // both kinds of replace.
    for (auto sync : {ReplacingFile::Sync::Durable, ReplacingFile::Sync::Unsynced}) {
        ReplacingFile file("OLD.TXT", sync);
        file.writeLine("first");
        file.writeLine("");
        file.write("last");
        ASSERT_TRUE(file.commit());
        EXPECT_EQ(folder.read("KIV/OLD.TXT"), "first\r\n\r\nlast");
        EXPECT_EQ(fs::status(host("KIV/OLD.TXT")).permissions(), fs::perms(0640));
    }
    // The three are STREAMED.TXT, WHOLE.TXT and OLD.TXT.
    EXPECT_EQ(filesInKiv(), 3u) << "no temporary file is left behind";
}

// Until the commit the old file is there as it was; a write that fails half
// way, a replace dropped uncommitted (a cancelled run, an error ending the
// program) or refused leave it whole and no temporary file behind.
TEST_F(ReplacingFileTest, WhatFailsOrIsDroppedLeavesTheOldFile) {
    struct Case {
        const char* name;
        // Runs after "new" has been written and before the object is destroyed.
        std::function<void(ReplacingFile&)> run;
        bool committed;
    };
    auto fullDisk = [](ReplacingFile& file) {
        // The host refuses files above 100,000 bytes for a moment: the write fails half way.
        struct rlimit saved {};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // By default SIGXFSZ ends the process; ignored, it lets the write return an error that the
        // class can report.
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        // Lowering the soft limit alone allows it to be raised again afterwards without
        // privileges.
        small.rlim_cur = 100000;
        ::setrlimit(RLIMIT_FSIZE, &small);
        // 5000 lines of 24 characters plus CR LF make 130,000 bytes, well over the limit.
        for (int i = 0; i < 5000; ++i) file.writeLine("a line of the new report");
        // Commits while the limit still holds, so that bytes not yet written out meet it too.
        bool committed = file.commit();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        EXPECT_FALSE(file.good());
        EXPECT_FALSE(committed);
    };
    const Case cases[] = {
        {"committed", [](ReplacingFile& f) { EXPECT_TRUE(f.commit()); }, true},
        {"the disk full half way", fullDisk, false},
        {"dropped", [](ReplacingFile&) {}, false},
        {"dropped after a block was written",
         [](ReplacingFile& f) {
             // 260,000 bytes, enough that part of them has left the buffer before the drop.
             for (int i = 0; i < 10000; ++i) f.writeLine("a line of the new report");
         },
         false},
        {"dropped by an error ending the run",
         [](ReplacingFile& f) {
             try {
                 f.write(std::string(100000, 'n'));
                 throw std::runtime_error("ended");
             } catch (const std::runtime_error&) {
             }
         },
         false},
    };
    for (const Case& c : cases) {
        folder.write("KIV/REPORT.TXT", "the old report");
        {
            // The inner block ends the object's life before the checks below, since the removal of
            // the temporary file is part of what they test.
            ReplacingFile file("C:\\KIV\\REPORT.TXT");
            file.write("new");
            EXPECT_EQ(folder.read("KIV/REPORT.TXT"), "the old report") << c.name;
            c.run(file);
        }
        EXPECT_EQ(folder.read("KIV/REPORT.TXT"), c.committed ? "new" : "the old report") << c.name;
        EXPECT_EQ(filesInKiv(), 1u) << c.name << ": no temporary file is left behind";
    }
    // Refused targets: a read-only file, a read-only folder, no such folder, a folder.
    ASSERT_TRUE(setReadOnly("REPORT.TXT", true));
    // The file has to be written before its folder becomes read-only.
    folder.write("RO/A.TXT", "old");
    ASSERT_TRUE(setReadOnly("C:\\RO", true));
    for (const char* path : {"REPORT.TXT", "C:\\RO\\A.TXT", "C:\\RO\\NEW.TXT", "C:\\NOWHERE\\X", "C:\\KIV"}) {
        ReplacingFile file(path);
        file.write("new");
        EXPECT_FALSE(file.good()) << path;
        EXPECT_FALSE(file.commit()) << path;
    }
    ASSERT_TRUE(setReadOnly("C:\\RO", false));
    // The loop's last case was dropped, so the old text is what the refused writes must leave.
    EXPECT_EQ(folder.read("KIV/REPORT.TXT"), "the old report");
    EXPECT_EQ(folder.read("RO/A.TXT"), "old");
    EXPECT_FALSE(folder.exists("RO/NEW.TXT"));
}

}  // namespace
}  // namespace kiv::platform
