// Runs the real KIVXTRACT.EXE in a folder with its control file, as the
// extraction companions start it.
#include "xtract_rows.h"

#include "common/music/music_file_builder.h"
#include "common/music/music_reader.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

namespace kivxtract {
namespace {

// GoogleTest builds a new fixture for each test, so every test has its own runner. Several runs
// inside one test share that runner's folder, and files left by the first are still there for the
// next.
class KivXtract : public ::testing::Test {
protected:
    // The program starts in C:\WORK, where the tests put KIVEXTRACT.TXT and look for
    // KIVRESULT.TXT. The script lists the message boxes to expect and the button that answers
    // each.
    kiv::testkit::SessionResult run(const std::string& script) {
        return runner.run("KIVXTRACT.EXE", "", script, "C:\\WORK");
    }
    kiv::testkit::SessionRunner runner;
};

// Covers a full run of two systems: one lacks a listed instrument and gets a staff for it, the
// other has no staff item to model new staves on.
TEST_F(KivXtract, RebuildsEverySystemAndListsTheFiles) {
    kiv::music::MusicFileBuilder s1;
    // P2 is the staff and P9 the instrument: staff 1 belongs to instrument 30 and staff 2 to
    // instrument 10. Instrument 20 is listed in the control file but has no staff here.
    s1.item({8, 1, 10, 0, 0.8f, 190, 0, 0, 30}).item({8, 2, 10, 0, 0.8f, 190, 0, 0, 10});
    s1.item({1, 1, 50}).item({14, 1, 100});
    runner.folder().write("SCORE/S1.MUS", s1.trailer(5).bytes());
    runner.folder().write("SCORE/S2.MUS", kiv::music::MusicFileBuilder().item({1, 1, 50}).trailer(5).bytes());
    // An output left by an earlier run must be replaced, not kept or treated as an error; the
    // check after the run compares against this text.
    runner.folder().write("SCORE/KIVX0002.MUS", "an earlier run's system 2");
    runner.folder().write("WORK/KIVEXTRACT.TXT",
                          "* written by a companion\r\nNumberInstruments=3\r\nInstrument=10\r\n"
                          "Instrument=20\r\nInstrument=30\r\nNumberSystems=2\r\nSystem=1\r\n"
                          "File=C:\\SCORE\\S1.MUS\r\nStaff=1/30,2/10,\r\nSystem=2\r\n"
                          "File=C:\\SCORE\\S2.MUS\r\nStaff=1/10,\r\n");
    // System 2 has no staff item, and lacks two instruments.
    auto r =
        run("expect msgbox \"Serious extraction problem 3<CR><LF>A system without a staff item lacks instruments, "
            "so it is written without their staves:<CR><LF>C:\\SCORE\\S2.MUS\"\nanswer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The listing is compared byte for byte, including the doubled backslash after the folder.
    EXPECT_EQ(runner.folder().read("WORK/KIVRESULT.TXT"), "C:\\SCORE\\\\KIVX0001.MUS\r\nC:\\SCORE\\\\KIVX0002.MUS\r\n");
    EXPECT_NE(runner.folder().read("SCORE/KIVX0002.MUS"), "an earlier run's system 2");
    kiv::music::MusicReader reader(kivXtractMusic().reader);
    kiv::music::ItemTable t(2000);
    kiv::music::loadMusFile(reader, "C:\\SCORE\\KIVX0001.MUS", t);
    int staves = 0;
    // Two staves come from S1.MUS and one is added for the absent instrument 20, which makes the
    // three expected below.
    for (const auto& i : t.rows()) staves += i.code() == 8;
    EXPECT_EQ(staves, 3);
    EXPECT_EQ(reader.trailer().creator, 0u);
    // The 38 characters run through the blank that follows the system number, so the check stops
    // before the table's column headings.
    EXPECT_EQ(runner.folder().read("WORK/KIVDUMP.TXT").substr(0, 38), "--- instrument table --- for system 1 ");
}

// Sets two failures side by side: a fault in the control file stops the run before any output,
// while a damaged page stops it after the systems before it were written.
TEST_F(KivXtract, ASystemWithoutAFileOrAPageNotReadWholeIsToldAndNotListed) {
    // The base page is kept without a trailer. Each write copies it first, so the same page can be
    // written again with a different word count.
    kiv::music::MusicFileBuilder page;
    page.item({8, 1, 10, 0, 0.8f, 190, 0, 0, 10}).item({1, 1, 50}).item({14, 1, 100});
    runner.folder().write("SCORE/S1.MUS", kiv::music::MusicFileBuilder(page).trailer(5).bytes());
    // The control file announces three systems but describes two, so the third has no File= line.
    const std::string control =
        "NumberInstruments=1\r\nInstrument=10\r\nNumberSystems=3\r\nSystem=1\r\n"
        "File=C:\\SCORE\\S1.MUS\r\nStaff=1/10,\r\nSystem=2\r\nFile=C:\\SCORE\\S2.MUS\r\n"
        "Staff=1/10,\r\n";
    runner.folder().write("SCORE/S2.MUS", kiv::music::MusicFileBuilder(page).trailer(5).bytes());
    runner.folder().write("WORK/KIVEXTRACT.TXT", control);
    auto r = run(
        "expect msgbox \"System 3 of KIVEXTRACT.TXT names no file (it has no File= line). Nothing was extracted.\"\n"
        "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(runner.folder().exists("SCORE/KIVX0001.MUS"));
    EXPECT_FALSE(runner.folder().exists("WORK/KIVRESULT.TXT"));

    // System 2's page goes on past the end its word count names.
    runner.folder().write("SCORE/S2.MUS", kiv::music::MusicFileBuilder(page).trailer(5).bytes(
                                              static_cast<std::int16_t>(page.words() - 4)));
    // The count drops to two systems and the rest is reused from "System=1" on. "NumberSystems=3"
    // does not match that search, because an "s" stands before its equals sign.
    runner.folder().write("WORK/KIVEXTRACT.TXT", "NumberInstruments=1\r\nInstrument=10\r\nNumberSystems=2\r\n" +
                                                     control.substr(control.find("System=1")));
    r = run("expect msgbox \"Structural error in MUS file. Try to recover with KivValid/KivRecover.\"\nanswer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(r.status, 1);
    // System 1 was finished before system 2 failed, so its file is listed. System 2 leaves neither
    // a listing nor a file.
    EXPECT_EQ(runner.folder().read("WORK/KIVRESULT.TXT"), "C:\\SCORE\\\\KIVX0001.MUS\r\n");
    EXPECT_FALSE(runner.folder().exists("SCORE/KIVX0002.MUS"));
}

// The oversized control file must be refused with a message and without being held in memory.
TEST_F(KivXtract, AControlFileFarTooBigIsToldAsDamaged) {
    kiv::testkit::writeHugePage(runner.folder().driveC() / "WORK" / "KIVEXTRACT.TXT");
    auto r =
        run("expect msgbox \"KIVEXTRACT.TXT is far larger than an extraction list can be: it is taken as "
            "damaged. Nothing was extracted.\"\nanswer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(r.status, 1);
    // The limit is 256 * 1024 KB, that is 256 MB; a program that loaded the huge file whole would
    // be expected to go past it.
    EXPECT_LT(r.peakMemoryKb, 256 * 1024);
    EXPECT_FALSE(runner.folder().exists("WORK/KIVRESULT.TXT"));
}

// System 1's output is named KIVX0001.MUS, so listing that same file as input would destroy the
// page being read.
TEST_F(KivXtract, ASystemFileThatIsAListedPageEndsTheRunBeforeAnythingIsWritten) {
    kiv::music::MusicFileBuilder page;
    page.item({8, 1, 10, 0, 0.8f, 190, 0, 0, 10}).item({1, 1, 50}).item({14, 1, 100});
    const std::string bytes = page.trailer(5).bytes();
    runner.folder().write("SCORE/S1.MUS", bytes);
    runner.folder().write("SCORE/KIVX0001.MUS", bytes);
    // The second spelling reaches the same file through ".." and in lower case, so comparing the
    // paths as plain text would miss it. The box quotes the path as the control file spells it.
    for (const char* listed : {"C:\\SCORE\\KIVX0001.MUS", "C:\\SCORE\\..\\SCORE\\kivx0001.mus"}) {
        SCOPED_TRACE(listed);
        runner.folder().write(
            "WORK/KIVEXTRACT.TXT",
            "NumberInstruments=1\r\nInstrument=10\r\nNumberSystems=2\r\nSystem=1\r\nFile=" + std::string(listed) +
                "\r\nStaff=1/10,\r\nSystem=2\r\nFile=C:\\SCORE\\S1.MUS\r\nStaff=1/10,\r\n");
        auto r = run("expect msgbox \"The output file C:\\SCORE\\KIVX0001.MUS would replace its input " +
                     std::string(listed) + ".<CR><LF>Nothing was written.\"\nanswer OK\n");
        EXPECT_TRUE(r.passed()) << r.transcript;
        // The input is still intact, which the second pass of the loop also relies on.
        // KIVX0002.MUS must be missing too, although system 2's own input raises no conflict.
        EXPECT_EQ(runner.folder().read("SCORE/KIVX0001.MUS"), bytes);
        EXPECT_FALSE(runner.folder().exists("SCORE/KIVX0002.MUS"));
        EXPECT_FALSE(runner.folder().exists("WORK/KIVRESULT.TXT"));
    }
}

TEST_F(KivXtract, WithoutItsControlFileItRefusesToRun) {
    // The placeholder gives the run a WORK folder to start in while leaving the control file out.
    runner.folder().write("WORK/.keep", "");
    auto r = run("answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(r.status, 1) << "the program ends through its critical box";
    // The title carries the build number of the program's own version.
    EXPECT_NE(r.transcript.find("msgbox Critical OK title \"KivXtract - Build 1"), std::string::npos) << r.transcript;
    // The search is for the exact text, and the message spells the name KIVXTRCT, unlike the
    // title.
    EXPECT_NE(r.transcript.find("\"KIVXTRCT can not be executed by itself.\" -> OK"), std::string::npos)
        << r.transcript;
}

// Checks that a loss is reported while the run goes on: first parameters that do not fit an item,
// then counts that cannot be used.
TEST_F(KivXtract, WhatItCannotKeepIsTold) {
    kiv::music::MusicFileBuilder s1;
    s1.item({8, 1, 10, 0, 0.8f, 190, 0, 0, 30}).item({14, 1, 100});
    // The 22 values put 21 and 22 in P21 and P22, the two places past the limit of P20.
    s1.item({1, 1, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 21, 22});  // item 3, count word 22
    runner.folder().write("SCORE/S1.MUS", s1.trailer(5).bytes());
    runner.folder().write("WORK/KIVEXTRACT.TXT",
                          "NumberInstruments=1\r\nInstrument=30\r\nNumberSystems=1\r\n"
                          "System=1\r\nFile=C:\\SCORE\\S1.MUS\r\nStaff=1/30,\r\n");
    auto r =
        run("expect msgbox \"Item 3 of this MUS file has more than 20 parameters. The parameters past P20 are "
            "left out.<CR><LF>C:\\SCORE\\S1.MUS\"\nanswer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // Dropping the extra parameters is not fatal: the system is still written.
    EXPECT_TRUE(runner.folder().exists("SCORE/KIVX0001.MUS"));

    // Counts no 16-bit list can hold leave the lists empty, and the user is told.
    runner.folder().write("WORK/KIVEXTRACT.TXT", "NumberInstruments=40000\r\nNumberSystems=32768\r\n");
    // 32768 is the first value above the limit of 32767. Each bad count has its own box,
    // instruments before systems.
    r =
        run("expect msgbox \"NumberInstruments=40000 in KIVEXTRACT.TXT is not a count from 0 to 32767: no instrument "
            "is extracted.\"\nanswer OK\n"
            "expect msgbox \"NumberSystems=32768 in KIVEXTRACT.TXT is not a count from 0 to 32767: no system is "
            "extracted.\"\nanswer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;

    // Nor is a count that is no number: a word, or nothing.
    runner.folder().write("WORK/KIVEXTRACT.TXT",
                          "NumberInstruments=\r\nInstrument=30\r\nNumberSystems=abc\r\nSystem=1\r\n"
                          "File=C:\\SCORE\\S1.MUS\r\nSystem=2\r\nFile=C:\\SCORE\\S1.MUS\r\n");
    // Here Instrument= and System= lines do follow, but without a valid count they are not used.
    r =
        run("expect msgbox \"NumberInstruments= in KIVEXTRACT.TXT is not a count from 0 to 32767: no instrument is "
            "extracted.\"\nanswer OK\n"
            "expect msgbox \"NumberSystems=abc in KIVEXTRACT.TXT is not a count from 0 to 32767: no system is "
            "extracted.\"\nanswer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
}

}  // namespace
}  // namespace kivxtract
