#include "tests/testkit/tool_rows.h"
#include "tools/kivcbls/kivcbls_rows.h"
#include "tools/kivstaves/kivstaves_rows.h"

#include "common/music/music_file_builder.h"
#include "platform/files.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kiv::tools {
namespace {

using music::ItemTable;
using music::MusicFileBuilder;
using music::MusicReader;
using music::MusicVariant;
using music::ReadStatus;
using testkit::endsProgram;

struct Row {
    const char* name;
    const MusicVariant& (*row)();
};
const Row kRows[] = {{"KivAd", kivAdMusic},       {"KivProof", kivProofMusic}, {"KivStack", kivStackMusic},
                     {"KivCombi", kivcombi::kivCombiMusic}, {"KivEdit2", kivedit2::kivEdit2Music}, {"KivRip", kivrip::kivRipMusic},
                     {"KivVert", kivvert::kivVertMusic},   {"KivCut", kivcut::kivCutMusic},     {"KivCBLS", kivcbls::kivCBLSMusic},
                     {"KivStaves", kivstaves::kivStavesMusic}};

class ToolMusic : public ::testing::Test {
protected:
    void put(const std::string& name, const std::string& bytes) { folder.write("MUS/" + name, bytes); }
    static std::string path(const std::string& name) { return "C:\\MUS\\" + name; }
    ReadStatus load(const MusicVariant& row, const std::string& name, ItemTable& table) {
        reader = std::make_unique<MusicReader>(row.reader);
        return music::loadMusFile(*reader, path(name), table);
    }

    testkit::ProgramFolder folder;
    testkit::RecordedBoxes boxes;
    std::unique_ptr<MusicReader> reader;
};

TEST(ToolMusicRows, EveryRowWritesItemsAsItReadsThem) {
    for (const Row& r : kRows) {
        const MusicVariant& row = r.row();
        EXPECT_EQ(row.reader.walk.text.byWholePart, row.writer.encode.text.byWholePart) << r.name;
        EXPECT_EQ(row.reader.walk.text.code15IsText, row.writer.encode.text.code15IsText) << r.name;
        EXPECT_EQ(row.reader.walk.paramsKept, row.writer.encode.paramsWritten) << r.name;
        EXPECT_FALSE(row.writer.encode.setPar12) << r.name << ": Par12 is written as it stands";
    }
}

TEST_F(ToolMusic, OnlyTheRowsThatRewriteInPlaceRefuseAFileLongerThanItsWordCount) {
    MusicFileBuilder one = std::move(MusicFileBuilder().item({8, 1, 0}));
    put("EARLY.MUS",
        MusicFileBuilder(one).item({14, 1, 10}).trailer().bytes(static_cast<std::int16_t>(one.words() + 6)));
    const bool inPlace[] = {true, false, false, false, true, true, true, false, false, false};
    static_assert(std::size(inPlace) == std::size(kRows));
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        ItemTable table(kRows[i].row().reader.itemLimit);
        ReadStatus status = load(kRows[i].row(), "EARLY.MUS", table);
        EXPECT_EQ(status, inPlace[i] ? ReadStatus::StructuralError : ReadStatus::End) << kRows[i].name;
        if (inPlace[i]) {
            EXPECT_EQ(reader->error(), music::WalkError::BytesPastEnd) << kRows[i].name;
        }
        EXPECT_EQ(table.count(), 1) << kRows[i].name;
    }
}

TEST_F(ToolMusic, EachRowHoldsItsItemLimit) {
    struct Case {
        const MusicVariant& row;
        int limit;
    } cases[] = {{kivcut::kivCutMusic(), 5000}, {kivStackMusic(), 4000}, {kivProofMusic(), 2000}, {kivvert::kivVertMusic(), 2000}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.row.reader.itemLimit, c.limit);
        MusicFileBuilder full;
        for (int i = 0; i < c.limit; ++i) full.item({14, 1, static_cast<float>(i)});
        put("FULL.MUS", MusicFileBuilder(full).trailer().bytes());
        put("OVER.MUS", full.item({14, 1}).trailer().bytes());
        ItemTable table(c.row.reader.itemLimit);
        EXPECT_EQ(load(c.row, "FULL.MUS", table), ReadStatus::End);
        EXPECT_EQ(table.count(), c.limit);
        EXPECT_TRUE(endsProgram([&] { load(c.row, "OVER.MUS", table); }));
        EXPECT_EQ(boxes.prompts().back(), "MUS file too big for operation. Hit OK to terminate.");
        EXPECT_EQ(boxes.boxes.back().style, testkit::kCritical);
    }
}

TEST_F(ToolMusic, KivAdLeavesAFileTooBigForItsTableAndGoesOn) {
    MusicFileBuilder full;
    for (int i = 0; i < 5001; ++i) full.item({14, 1, static_cast<float>(i)});
    put("OVER.MUS", full.trailer().bytes());
    ItemTable table(kivAdMusic().reader.itemLimit);
    EXPECT_EQ(load(kivAdMusic(), "OVER.MUS", table), ReadStatus::TableFull);
    EXPECT_EQ(table.count(), 5000);
    EXPECT_EQ(boxes.prompts(),
              std::vector<std::string>{"MUS file too big for operation. It is left as it was:\r\nC:\\MUS\\OVER.MUS"});
    EXPECT_EQ(boxes.boxes[0].style, 48);
}

TEST_F(ToolMusic, StructuralErrorMessagesOfTheRows) {
    put("BAD.MUS", MusicFileBuilder().item({8, 1, 5}).item({19, 1}).trailer().bytes());
    struct Case {
        const MusicVariant& row;
        const char* message;  // empty: none
        int style;
    } cases[] = {
        {kivAdMusic(), "Structural error in MUS file. Try to recover with KivValid/KivRecover.", 64},
        {kivProofMusic(), "C:\\MUS\\BAD.MUS\r\nStructural error in MUS file. Try to recover with KivValid/KivRecover.",
         64},
        {kivStackMusic(),
         "Structural error in MUS file: C:\\MUS\\BAD.MUS\r\nOr this is not a MUS file at all... Try to recover with "
         "KivValid/KivRecover.",
         64},
        {kivcut::kivCutMusic(), "Structural error in MUS file. Try to recover with KivValid/KivRecover. Item=1\r\nContinue?",
         4 + 48},
        {kivstaves::kivStavesMusic(), "", 0},
    };
    for (const Case& c : cases) {
        boxes.boxes.clear();
        boxes.answers.push_back(platform::Answer::Yes);
        ItemTable table(c.row.reader.itemLimit);
        EXPECT_EQ(load(c.row, "BAD.MUS", table), ReadStatus::StructuralError);
        EXPECT_EQ(table.count(), 1);
        if (*c.message == 0) {
            EXPECT_TRUE(boxes.boxes.empty());
            boxes.answers.clear();
            continue;
        }
        ASSERT_EQ(boxes.boxes.size(), 1u) << c.message;
        EXPECT_EQ(boxes.boxes[0].prompt, c.message);
        EXPECT_EQ(boxes.boxes[0].style, c.style);
        boxes.answers.clear();
    }
    boxes.answers.push_back(platform::Answer::No);
    ItemTable table(5000);
    EXPECT_TRUE(endsProgram([&] { load(kivcut::kivCutMusic(), "BAD.MUS", table); })) << "KivCut's No ends the program";
}

TEST_F(ToolMusic, KivProofKeepsPar21AndItsUnitsTexts) {
    std::initializer_list<float> pars{1, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    put("A.MUS", MusicFileBuilder().item(pars).trailer(0, 1.0f).bytes());
    ItemTable table(2000);
    EXPECT_EQ(load(kivProofMusic(), "A.MUS", table), ReadStatus::End);
    EXPECT_EQ(table.row(1).par[21], 21);
    EXPECT_EQ(table.row(1).par[22], 0);
    EXPECT_EQ(reader->unitsText(), "Metric");
    EXPECT_EQ(load(kivcombi::kivCombiMusic(), "A.MUS", table), ReadStatus::End);
    EXPECT_EQ(table.row(1).par[21], 0);
    EXPECT_EQ(reader->unitsText(), "(Metric)");
}

TEST_F(ToolMusic, InPlaceRewritersRefuseItemsLongerThanTheyKeep) {
    std::initializer_list<float> pars{1, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    put("A.MUS", MusicFileBuilder().item({8, 1}).item(pars).trailer().bytes());
    for (auto row : {kivAdMusic, kivedit2::kivEdit2Music, kivrip::kivRipMusic, kivvert::kivVertMusic}) {
        ItemTable table(row().reader.itemLimit);
        EXPECT_EQ(load(row(), "A.MUS", table), ReadStatus::StructuralError);
        EXPECT_EQ(table.count(), 1);
    }
    ItemTable table(2000);
    EXPECT_EQ(load(kivcombi::kivCombiMusic(), "A.MUS", table), ReadStatus::End) << "a new file: the words past Par20 go";
    EXPECT_EQ(table.count(), 2);
}

TEST_F(ToolMusic, KivCutReadsFilesTmpAndFloorsAFractionalCode) {
    put("FILES.TMP", MusicFileBuilder().item({1.5f, 1, 7}).trailer().headerless());
    ItemTable table(5000);
    EXPECT_EQ(load(kivcut::kivCutMusic(), "FILES.TMP", table), ReadStatus::End);
    ASSERT_EQ(table.count(), 1);
    EXPECT_EQ(table.row(1).par[1], 1);
    EXPECT_EQ(table.row(1).par[3], 7);
    EXPECT_EQ(boxes.prompts(),
              std::vector<std::string>{"Par1 is not an integer value: 1.5\r\nItem=1\r\nValue assumed to be integer."});
    boxes.boxes.clear();
    EXPECT_EQ(load(kivAdMusic(), "FILES.TMP", table), ReadStatus::StructuralError) << "a music file to the others";
    put("A.MUS", MusicFileBuilder().item({1.5f, 1, 7}).trailer().bytes());
    EXPECT_EQ(load(kivAdMusic(), "A.MUS", table), ReadStatus::End);
    EXPECT_EQ(table.row(1).par[1], 1.5f) << "kept, without a message";
    EXPECT_EQ(boxes.prompts().size(), 1u);
}

TEST_F(ToolMusic, AFractionalTextCodeIsAnOrdinaryItem) {
    std::string bytes = MusicFileBuilder().item({16.5f, 1, 40, 20, 5}).item({11.5f, 1, 3}).trailer().bytes();
    put("A.MUS", bytes);
    for (const Row& r : kRows) {
        if (r.row == kivcut::kivCutMusic) continue;   // it floors the code and reads a text item
        if (r.row().reader.keep) continue;  // staves and barlines only
        SCOPED_TRACE(r.name);
        ItemTable table(r.row().reader.itemLimit);
        ASSERT_EQ(load(r.row(), "A.MUS", table), ReadStatus::End);
        ASSERT_EQ(table.count(), 2);
        EXPECT_EQ(table.row(1).par[1], 16.5f);
        EXPECT_EQ(table.row(1).par[5], 5);
        EXPECT_EQ(table.row(2).text, "");
        music::writeFile(path("OUT.MUS"), table, reader->trailer(), r.row().writer);
        EXPECT_EQ(folder.read("MUS/OUT.MUS"), bytes) << "written back with the words it was read with";
    }
}

TEST_F(ToolMusic, KivCBLSAndKivStavesKeepTheirItemsOnly) {
    put("A.MUS", MusicFileBuilder()
                     .item({8, 1, 0, 0, 0, 0, -1})
                     .item({8, 2, 0, 0, 0, 0, 0})
                     .item({14, 1, 10, 1, 7})
                     .item({14, 1, 20, 1, 8})
                     .item({14, 1, 30, 1, 9})
                     .item({1, 1, 40})
                     .trailer()
                     .bytes());
    ItemTable table(2000);
    EXPECT_EQ(load(kivcbls::kivCBLSMusic(), "A.MUS", table), ReadStatus::End);
    ASSERT_EQ(table.count(), 3);
    EXPECT_EQ(table.row(1).par[2], 2);
    EXPECT_EQ(table.row(2).par[5], 7);
    EXPECT_EQ(table.row(3).par[5], 9);
    EXPECT_EQ(load(kivstaves::kivStavesMusic(), "A.MUS", table), ReadStatus::End);
    EXPECT_EQ(table.count(), 5);
}

class ToolWriters : public ToolMusic {
protected:
    // Reads A.MUS with the row, writes it to OUT.MUS, and gives the written file's trailer.
    music::TrailerInfo rewrite(const MusicVariant& row) {
        ItemTable table(row.reader.itemLimit);
        EXPECT_EQ(load(row, "A.MUS", table), ReadStatus::End);
        music::writeFile(path("OUT.MUS"), table, reader->trailer(), row.writer);
        ItemTable back(5000);
        EXPECT_EQ(load(kivcombi::kivCombiMusic(), "OUT.MUS", back), ReadStatus::End);
        written = back;
        return reader->trailer();
    }
    ItemTable written{5000};
};

TEST_F(ToolWriters, CreatorAndUnitsOfTheRows) {
    put("A.MUS", MusicFileBuilder().item({1, 1, 10}).trailer(0x030201, 1.0f).bytes());
    struct Case {
        const MusicVariant& row;
        std::uint32_t creator;
        bool metric;
    } cases[] = {{kivAdMusic(), 0, true},       {kivStackMusic(), 0, false}, {kivcombi::kivCombiMusic(), 0x030201, true},
                 {kivedit2::kivEdit2Music(), 0x030201, true}, {kivrip::kivRipMusic(), 0x030201, true}, {kivvert::kivVertMusic(), 0x030201, true},
                 {kivcut::kivCutMusic(), 0x030201, true}};
    for (const Case& c : cases) {
        music::TrailerInfo t = rewrite(c.row);
        EXPECT_EQ(t.creator, c.creator);
        EXPECT_EQ(t.metric(), c.metric);
        EXPECT_EQ(t.units, c.metric ? 1.0f : 0.0f);
    }
}

TEST_F(ToolWriters, KivAdAndKivStackDropCode13AndWritePar12AsItStands) {
    put("A.MUS", MusicFileBuilder()
                     .item({13, 1, 5})
                     .textItem({16, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 5.4f}, "Allegro")
                     .item({1, 1, 10})
                     .trailer()
                     .bytes());
    for (auto row : {kivAdMusic, kivStackMusic}) {
        rewrite(row());
        ASSERT_EQ(written.count(), 2);
        EXPECT_EQ(written.row(1).text, "Alleg");
        EXPECT_EQ(written.row(1).par[12], 5.4f);
    }
    rewrite(kivcombi::kivCombiMusic());
    EXPECT_EQ(written.count(), 3);
}

TEST_F(ToolWriters, RefusalsOfTheRows) {
    put("OUT.MUS", "old");
    platform::setReadOnly("C:\\MUS\\OUT.MUS", true);
    ItemTable table(5000);
    music::Item item;
    item.par[1] = 1;
    table.append(item);
    struct Case {
        const MusicVariant& row;
        const char* target;
        const char* message;
    } cases[] = {
        {kivAdMusic(), "C:\\MUS\\OUT.MUS", "Attempt to rewrite Read-only file\r\nC:\\MUS\\OUT.MUS\r\nRun canceled"},
        {kivcut::kivCutMusic(), "C:\\MUS\\OUT.MUS", "Attempt to rewrite Read-only file\r\nC:\\MUS\\OUT.MUS\r\nRun canceled"},
        {kivcombi::kivCombiMusic(), "C:\\MUS\\OUT.MUS", "Open of output MUS file failed. Hit OK to terminate."},
        {kivAdMusic(), "C:\\NOWHERE\\OUT.MUS", "Open of output MUS file failed. Hit OK to terminate."},
        {kivcut::kivCutMusic(), "C:\\NOWHERE\\OUT.MUS", "Open of output MUS file failed. Hit OK to terminate"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(endsProgram([&] { music::writeFile(c.target, table, {}, c.row.writer); }));
        EXPECT_EQ(boxes.prompts().back(), c.message);
        EXPECT_EQ(boxes.boxes.back().style, testkit::kCritical);
    }
    EXPECT_EQ(folder.read("MUS/OUT.MUS"), "old");
    table.row(1).par[1] = 0;
    EXPECT_TRUE(endsProgram([&] { music::writeFile(path("NEW.MUS"), table, {}, kivAdMusic().writer); }));
    EXPECT_EQ(boxes.prompts().back(), "Zero item..");
    EXPECT_EQ(boxes.boxes.back().style, testkit::kInformation);
    EXPECT_FALSE(folder.exists("MUS/NEW.MUS"));
}

}  // namespace
}  // namespace kiv::tools
