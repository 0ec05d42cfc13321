// The base rows of the tools' music codec, and the options a tool's row sets
// on them, on neutral rows of this test; each tool tests its own row.
#include "common/tools/tool_music_rows.h"

#include "tests/testkit/music_rows.h"

#include <gtest/gtest.h>

namespace kiv::tools {
namespace {

using music::ItemTable;
using music::MusicFileBuilder;
using music::MusicVariant;
using music::ReadStatus;
using testkit::endsProgram;

// A rewriter that leaves a file too big for its table as it was and goes on,
// checks its target, refuses a zero item, drops code 13 and the creator.
const MusicVariant& goingOnWhenFull() {
    // Built on the first call and handed out by reference from then on, as the other rows here
    // are. The base is rewritingInPlace(), so this row also refuses items with more parameter
    // words than it keeps.
    static const MusicVariant row = [] {
        MusicVariant v = rewritingInPlace();
        v.reader.itemLimit = 5000;
        v.reader.fullTableEndsProgram = false;
        v.reader.tableFull = {"Too big, left as it was:\r\n{path}", music::kExclamation};
        v.writer.trailer.keepCreator = false;
        v.writer.readOnly = toolReadOnly();
        v.writer.zeroItem = zeroItem();
        v.writer.encode.skipCode13 = true;
        return v;
    }();
    return row;
}

// Par1 .. Par21, a structural error that names the file, its own unit texts.
const MusicVariant& keeping21() {
    static const MusicVariant row = [] {
        MusicVariant v = toolMusic();
        // One more than the base keeps. Since toolMusic() does not treat extra words as an error,
        // a Par22 is dropped without failing the read.
        v.reader.walk.paramsKept = 21;
        v.reader.structuralError = {"{path}\r\nBroken.", music::kInformation};
        v.reader.inchesText = "In";
        v.reader.metricText = "Mm";
        return v;
    }();
    return row;
}

// 4000 items, neither creator nor units written, code 13 dropped.
const MusicVariant& plainTrailer() {
    static const MusicVariant row = [] {
        MusicVariant v = toolMusic();
        v.reader.itemLimit = 4000;
        v.reader.structuralError = {"Broken: {path}", music::kInformation};
        v.writer.trailer = {.keepCreator = false, .keepUnits = false};
        v.writer.encode.skipCode13 = true;
        return v;
    }();
    return row;
}

// FILES.TMP, a fractional code floored with a message, a structural error
// that asks whether to go on, its own open failure.
const MusicVariant& filesTmp() {
    static const MusicVariant row = [] {
        MusicVariant v = toolMusic();
        v.reader.itemLimit = 5000;
        v.reader.filesTmp = music::FilesTmpRule::ExactCase;
        v.reader.walk.floorFractionalCode = true;
        // toolMusic() clears this message, so it has to be fetched from the switchboard row again;
        // flooring alone would change the code without telling the user.
        v.reader.fractionalCode = music::switchboardMusic().reader.fractionalCode;
        v.reader.structuralError = {"Broken at item {item}\r\nContinue?", music::kYesNo + music::kExclamation};
        v.writer.readOnly = toolReadOnly();
        v.writer.openFailed = {"Cannot write", music::kCritical};
        return v;
    }();
    return row;
}

// Staves only, a structural error without a box.
const MusicVariant& stavesOnly() {
    static const MusicVariant row = [] {
        MusicVariant v = toolMusic();
        // The filter works on the reading side: an item it rejects takes no row in the table.
        v.reader.keep = [](const music::Item& item) { return item.code() == 8; };
        v.reader.structuralError = {};
        return v;
    }();
    return row;
}

// The two base rows unchanged, wrapped in functions so that they fit the function pointers of
// kRows.
const MusicVariant& inPlace() {
    static const MusicVariant row = rewritingInPlace();
    return row;
}
const MusicVariant& newFiles() {
    static const MusicVariant row = toolMusic();
    return row;
}

// Holds the function, not the row, so a row is built only when a test asks for it and two entries
// can be compared by their pointers.
struct Row {
    const char* name;
    const MusicVariant& (*row)();
    bool rewritesInPlace;
};
// The tests that loop over all rows take them from here, so a row added to this table is covered
// by those loops, while the limits, messages and trailers need their own expectations.
const Row kRows[] = {{"InPlace", inPlace, true},         {"NewFiles", newFiles, false},
                     {"GoingOn", goingOnWhenFull, true}, {"Keeping21", keeping21, false},
                     {"Plain", plainTrailer, false},     {"FilesTmp", filesTmp, false},
                     {"StavesOnly", stavesOnly, false}};

class ToolMusic : public testkit::MusicRowTest {};

// The trace puts the row's name into a failure reported from inside the shared helper, which could
// not be told apart otherwise.
TEST_F(ToolMusic, EveryRowWritesItemsAsItReadsThem) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        expectWritesAsItReads(r.row());
    }
}

// Holds for each row because all of them start from toolMusic(), directly or through
// rewritingInPlace(), and none resets bytesPastEndAreError.
TEST_F(ToolMusic, EveryRowRefusesAFileLongerThanItsWordCount) {
    for (const Row& r : kRows) EXPECT_TRUE(refusesWordsPastTheEnd(r.row())) << r.name;
}

// goingOnWhenFull is left out on purpose: its full table does not end the program but returns
// TableFull, which the next test checks. The last two rows set no limit of their own and show the
// inherited 2000.
TEST_F(ToolMusic, EachRowHoldsItsItemLimit) {
    expectItemLimitEndsTheProgram(filesTmp(), 5000);
    expectItemLimitEndsTheProgram(plainTrailer(), 4000);
    expectItemLimitEndsTheProgram(newFiles(), 2000);
    expectItemLimitEndsTheProgram(inPlace(), 2000);
}

TEST_F(ToolMusic, ARowCanLeaveAFileTooBigForItsTableAndGoOn) {
    MusicFileBuilder full;
    // One item more than the limit of 5000, so the last append is the one that fails and the 5000
    // rows before it stay in the table.
    for (int i = 0; i < 5001; ++i) full.item({14, 1, static_cast<float>(i)});
    put("OVER.MUS", full.trailer().bytes());
    ItemTable table(goingOnWhenFull().reader.itemLimit);
    EXPECT_EQ(load(goingOnWhenFull(), "OVER.MUS", table), ReadStatus::TableFull);
    EXPECT_EQ(table.count(), 5000);
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"Too big, left as it was:\r\nC:\\MUS\\OVER.MUS"});
    EXPECT_EQ(boxes.boxes[0].style, 48);
}

// Each expectation gives the text with its placeholders filled in, then the box style. 4 + 48 is
// the yes/no question with the exclamation icon, and the empty text with style 0 belongs to the
// row that shows no box.
TEST_F(ToolMusic, StructuralErrorMessagesOfTheRows) {
    expectStructuralError(newFiles(), "Structural error in MUS file. Try to recover with KivValid/KivRecover.", 64);
    expectStructuralError(keeping21(), "C:\\MUS\\BAD.MUS\r\nBroken.", 64);
    expectStructuralError(plainTrailer(), "Broken: C:\\MUS\\BAD.MUS", 64);
    expectStructuralError(filesTmp(), "Broken at item 1\r\nContinue?", 4 + 48);
    expectStructuralError(stavesOnly(), "", 0);
    // The answer is queued before the load, since the box asks for it while the file is being
    // read.
    boxes.answers.push_back(platform::Answer::No);
    ItemTable table(5000);
    EXPECT_TRUE(endsProgram([&] { load(filesTmp(), "BAD.MUS", table); })) << "No ends the program";
}

TEST_F(ToolMusic, ARowCanKeepPar21AndNameItsUnits) {
    // Par1 and Par2 are both 1 and from Par3 on each value equals its own index, so par[21] must
    // be 21 when it is kept. Par22 is there to be cut off.
    std::initializer_list<float> pars{1, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    put("A.MUS", MusicFileBuilder().item(pars).trailer(0, 1.0f).bytes());
    ItemTable table(2000);
    EXPECT_EQ(load(keeping21(), "A.MUS", table), ReadStatus::End);
    EXPECT_EQ(table.row(1).par[21], 21);
    EXPECT_EQ(table.row(1).par[22], 0);
    EXPECT_EQ(reader->unitsText(), "Mm");
    // The same file through the base row: it keeps 20 parameters, so par[21] is now 0, and the
    // units text is the base's own again.
    EXPECT_EQ(load(newFiles(), "A.MUS", table), ReadStatus::End);
    EXPECT_EQ(table.row(1).par[21], 0);
    EXPECT_EQ(reader->unitsText(), "(Metric)");
}

// The two rewriting rows turn such a file down because a rewrite would lose the extra words. For
// the row that writes new files the same length is no error, and the load at the end shows that
// both items of the file arrive.
TEST_F(ToolMusic, InPlaceRewritersRefuseItemsLongerThanTheyKeep) {
    EXPECT_TRUE(refusesItemsLongerThanTwenty(inPlace()));
    EXPECT_TRUE(refusesItemsLongerThanTwenty(goingOnWhenFull()));
    EXPECT_FALSE(refusesItemsLongerThanTwenty(newFiles())) << "a new file: the words past Par20 go";
    ItemTable table(2000);
    EXPECT_EQ(load(newFiles(), "A.MUS", table), ReadStatus::End);
    EXPECT_EQ(table.count(), 2);
}

TEST_F(ToolMusic, ARowCanReadFilesTmpAndFloorAFractionalCode) {
    // Written without a header, which only the row with a FILES.TMP rule accepts. The code 1.5 is
    // floored to 1, and the box names the value as it was read.
    put("FILES.TMP", MusicFileBuilder().item({1.5f, 1, 7}).trailer().headerless());
    ItemTable table(5000);
    EXPECT_EQ(load(filesTmp(), "FILES.TMP", table), ReadStatus::End);
    ASSERT_EQ(table.count(), 1);
    EXPECT_EQ(table.row(1).par[1], 1);
    EXPECT_EQ(table.row(1).par[3], 7);
    EXPECT_EQ(boxes.prompts(),
              std::vector<std::string>{"Par1 is not an integer value: 1.5\r\nItem=1\r\nValue assumed to be integer."});
    // Cleared so that the count at the end covers only what follows: one box from the failed read
    // of FILES.TMP, and none from A.MUS, whose 1.5 is kept as it is.
    boxes.boxes.clear();
    EXPECT_EQ(load(goingOnWhenFull(), "FILES.TMP", table), ReadStatus::StructuralError) << "a music file to the others";
    put("A.MUS", MusicFileBuilder().item({1.5f, 1, 7}).trailer().bytes());
    EXPECT_EQ(load(goingOnWhenFull(), "A.MUS", table), ReadStatus::End);
    EXPECT_EQ(table.row(1).par[1], 1.5f) << "kept, without a message";
    EXPECT_EQ(boxes.prompts().size(), 1u);
}

// With byWholePart off, a code such as 15.5 is not taken for 15, so no text is expected after its
// parameters.
TEST_F(ToolMusic, AFractionalTextCodeIsAnOrdinaryItem) {
    for (const Row& r : kRows) {
        if (r.row == filesTmp) continue;    // it floors the code and reads a text item
        if (r.row().reader.keep) continue;  // staves only
        SCOPED_TRACE(r.name);
        expectAFractionalTextCodeIsAnOrdinaryItem(r.row());
    }
}

// Two of the four items have code 8. The second must be in row 2 with staff number 2, which shows
// that kept items follow each other in file order.
TEST_F(ToolMusic, ARowCanKeepItsItemsOnly) {
    put("A.MUS", MusicFileBuilder()
                     .item({8, 1, 0, 0, 0, 0, -1})
                     .item({8, 2, 0, 0, 0, 0, 0})
                     .item({14, 1, 10, 1, 7})
                     .item({1, 1, 40})
                     .trailer()
                     .bytes());
    ItemTable table(2000);
    EXPECT_EQ(load(stavesOnly(), "A.MUS", table), ReadStatus::End);
    ASSERT_EQ(table.count(), 2);
    EXPECT_EQ(table.row(2).par[2], 2);
}

// Adds nothing to the fixture; it gives the writer tests a suite name of their own.
class ToolWriters : public ToolMusic {};

// The number is the creator expected in the written file, 0 where the row drops it, and the flag
// tells whether the units are written. goingOnWhenFull changes keepCreator alone, so its units
// still come from the base.
TEST_F(ToolWriters, CreatorAndUnitsOfTheRows) {
    expectTrailerWritten(goingOnWhenFull(), 0, true);
    expectTrailerWritten(plainTrailer(), 0, false);
    expectTrailerWritten(newFiles(), 0x030201, true);
    expectTrailerWritten(inPlace(), 0x030201, true);
    expectTrailerWritten(filesTmp(), 0x030201, true);
}

// A Par12 of 5.4 goes with five characters of text, so "Allegro" comes back as "Alleg" while Par12
// itself stays 5.4 instead of being set to a whole length. Dropping code 13 leaves two of the
// three items; the base row writes all three.
TEST_F(ToolWriters, ARowCanDropCode13AndWritesPar12AsItStands) {
    put("A.MUS", MusicFileBuilder()
                     .item({13, 1, 5})
                     .textItem({16, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 5.4f}, "Allegro")
                     .item({1, 1, 10})
                     .trailer()
                     .bytes());
    for (auto row : {goingOnWhenFull, plainTrailer}) {
        rewrite(row());
        ASSERT_EQ(written.count(), 2);
        EXPECT_EQ(written.row(1).text, "Alleg");
        EXPECT_EQ(written.row(1).par[12], 5.4f);
    }
    rewrite(newFiles());
    EXPECT_EQ(written.count(), 3);
}

// A row with a readOnly message shows it for a read-only target; the base row has none and falls
// back to its open failure. A folder that does not exist is an open failure for each row, whatever
// its readOnly message.
TEST_F(ToolWriters, RefusalsOfTheRows) {
    putReadOnlyTarget();
    const std::string readOnly = "Attempt to rewrite Read-only file\r\nC:\\MUS\\OUT.MUS\r\nRun canceled";
    expectWriteRefused(goingOnWhenFull(), "C:\\MUS\\OUT.MUS", readOnly);
    expectWriteRefused(filesTmp(), "C:\\MUS\\OUT.MUS", readOnly);
    expectWriteRefused(newFiles(), "C:\\MUS\\OUT.MUS", "Open of output MUS file failed. Hit OK to terminate.");
    expectWriteRefused(goingOnWhenFull(), "C:\\NOWHERE\\OUT.MUS",
                       "Open of output MUS file failed. Hit OK to terminate.");
    expectWriteRefused(filesTmp(), "C:\\NOWHERE\\OUT.MUS", "Cannot write");
    // The refused writes must leave the target's old content in place.
    EXPECT_EQ(folder.read("MUS/OUT.MUS"), "old");
    ItemTable table(5000);
    // A default item is the zero item the row refuses. The program ends with the message, and no
    // NEW.MUS may be left behind.
    table.append(music::Item{});
    EXPECT_TRUE(endsProgram([&] { music::writeFile(path("NEW.MUS"), table, {}, goingOnWhenFull()); }));
    EXPECT_EQ(boxes.prompts().back(), "Zero item..");
    EXPECT_EQ(boxes.boxes.back().style, testkit::kInformation);
    EXPECT_FALSE(folder.exists("MUS/NEW.MUS"));
}

}  // namespace
}  // namespace kiv::tools
