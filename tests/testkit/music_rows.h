// The checks of a row of the music codec (common/music/variants.h): a program
// folder with music files below C:\MUS, the boxes the row shows, and what a
// row reads, refuses and writes. The shared codec's tests run them on neutral
// rows, each program's tests on its own row.
#pragma once

#include "common/music/music_file_builder.h"
#include "common/music/music_reader.h"
#include "common/music/music_writer.h"
#include "common/music/variants.h"
#include "common/tools/tool_music_rows.h"
#include "platform/files.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace kiv::testkit {

class MusicRowTest : public ::testing::Test {
protected:
    void put(const std::string& name, const std::string& bytes) { folder.write("MUS/" + name, bytes); }
    static std::string path(const std::string& name) { return "C:\\MUS\\" + name; }
    music::ReadStatus load(const music::MusicVariant& row, const std::string& name, music::ItemTable& table) {
        reader = std::make_unique<music::MusicReader>(row.reader);
        return music::loadMusFile(*reader, path(name), table);
    }

    // Reads A.MUS with the row, writes it to OUT.MUS, reads that back as a new
    // file into `written`, and gives the trailer of the file read.
    music::TrailerInfo rewrite(const music::MusicVariant& row) {
        music::ItemTable table(row.reader.itemLimit);
        EXPECT_EQ(load(row, "A.MUS", table), music::ReadStatus::End);
        music::writeFile(path("OUT.MUS"), table, reader->trailer(), row);
        music::ItemTable back(5000);
        EXPECT_EQ(load(tools::toolMusic(), "OUT.MUS", back), music::ReadStatus::End);
        written = back;
        return reader->trailer();
    }

    // The row writes Par12 as it stands.
    static void expectWritesAsItReads(const music::MusicVariant& row) {
        EXPECT_FALSE(row.writer.encode.setPar12) << "Par12 is written as it stands";
    }

    // A file that goes on beyond the end its WordCount names: true when the row
    // refuses it (a structural error) rather than reading up to that end.
    bool refusesWordsPastTheEnd(const music::MusicVariant& row) {
        music::MusicFileBuilder one = std::move(music::MusicFileBuilder().item({8, 1, 0}));
        put("EARLY.MUS",
            music::MusicFileBuilder(one).item({14, 1, 10}).trailer().bytes(static_cast<std::int16_t>(one.words() + 6)));
        music::ItemTable table(row.reader.itemLimit);
        music::ReadStatus status = load(row, "EARLY.MUS", table);
        EXPECT_EQ(table.count(), 1);
        if (status == music::ReadStatus::StructuralError) {
            EXPECT_EQ(reader->error(), music::WalkError::BytesPastEnd);
            return true;
        }
        EXPECT_EQ(status, music::ReadStatus::End);
        return false;
    }

    // A file of `limit` items is read; one more ends the program with the tools' message.
    void expectItemLimitEndsTheProgram(const music::MusicVariant& row, int limit) {
        EXPECT_EQ(row.reader.itemLimit, limit);
        music::MusicFileBuilder full;
        for (int i = 0; i < limit; ++i) full.item({14, 1, static_cast<float>(i)});
        put("FULL.MUS", music::MusicFileBuilder(full).trailer().bytes());
        put("OVER.MUS", full.item({14, 1}).trailer().bytes());
        music::ItemTable table(row.reader.itemLimit);
        EXPECT_EQ(load(row, "FULL.MUS", table), music::ReadStatus::End);
        EXPECT_EQ(table.count(), limit);
        EXPECT_TRUE(endsProgram([&] { load(row, "OVER.MUS", table); }));
        EXPECT_EQ(boxes.prompts().back(), "MUS file too big for operation. Hit OK to terminate.");
        EXPECT_EQ(boxes.boxes.back().style, kCritical);
    }

    // The box of a structural error in C:\MUS\BAD.MUS (no box: message empty),
    // answered with `answer`; the item before the error is kept.
    void expectStructuralError(const music::MusicVariant& row, const std::string& message, int style,
                               platform::Answer answer = platform::Answer::Yes) {
        put("BAD.MUS", music::MusicFileBuilder().item({8, 1, 5}).item({19, 1}).trailer().bytes());
        boxes.boxes.clear();
        boxes.answers.push_back(answer);
        music::ItemTable table(row.reader.itemLimit);
        EXPECT_EQ(load(row, "BAD.MUS", table), music::ReadStatus::StructuralError);
        EXPECT_EQ(table.count(), 1);
        boxes.answers.clear();
        if (message.empty()) {
            EXPECT_TRUE(boxes.boxes.empty());
            return;
        }
        ASSERT_EQ(boxes.boxes.size(), 1u) << message;
        EXPECT_EQ(boxes.boxes[0].prompt, message);
        EXPECT_EQ(boxes.boxes[0].style, style);
    }

    // An item with more parameter words than Par20: true when the row refuses it.
    bool refusesItemsLongerThanTwenty(const music::MusicVariant& row) {
        std::initializer_list<float> pars{1, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
        put("A.MUS", music::MusicFileBuilder().item({8, 1}).item(pars).trailer().bytes());
        music::ItemTable table(row.reader.itemLimit);
        music::ReadStatus status = load(row, "A.MUS", table);
        return status == music::ReadStatus::StructuralError && table.count() == 1;
    }

    // A fractional code 16.5 and 11.5 are ordinary items, written back with the words they were read with.
    void expectAFractionalTextCodeIsAnOrdinaryItem(const music::MusicVariant& row) {
        std::string bytes = music::MusicFileBuilder().item({16.5f, 1, 40, 20, 5}).item({11.5f, 1, 3}).trailer().bytes();
        put("A.MUS", bytes);
        music::ItemTable table(row.reader.itemLimit);
        ASSERT_EQ(load(row, "A.MUS", table), music::ReadStatus::End);
        ASSERT_EQ(table.count(), 2);
        EXPECT_EQ(table.row(1).par[1], 16.5f);
        EXPECT_EQ(table.row(1).par[5], 5);
        EXPECT_EQ(table.row(2).text, "");
        music::writeFile(path("OUT.MUS"), table, reader->trailer(), row);
        EXPECT_EQ(folder.read("MUS/OUT.MUS"), bytes) << "written back with the words it was read with";
    }

    // The creator and units the row writes for a file of creator 0x030201 in metric units.
    void expectTrailerWritten(const music::MusicVariant& row, std::uint32_t creator, bool metric) {
        put("A.MUS", music::MusicFileBuilder().item({1, 1, 10}).trailer(0x030201, 1.0f).bytes());
        music::TrailerInfo t = rewrite(row);
        EXPECT_EQ(t.creator, creator);
        EXPECT_EQ(t.metric(), metric);
        EXPECT_EQ(t.units, metric ? 1.0f : 0.0f);
    }

    // Writing one item to `target` ends the program with the message; the file there stays.
    void expectWriteRefused(const music::MusicVariant& row, const std::string& target, const std::string& message) {
        music::ItemTable table(5000);
        music::Item item;
        item.par[1] = 1;
        table.append(item);
        EXPECT_TRUE(endsProgram([&] { music::writeFile(target, table, {}, row); }));
        EXPECT_EQ(boxes.prompts().back(), message);
        EXPECT_EQ(boxes.boxes.back().style, kCritical);
    }
    // A read-only C:\MUS\OUT.MUS holding "old".
    void putReadOnlyTarget() {
        put("OUT.MUS", "old");
        platform::setReadOnly("C:\\MUS\\OUT.MUS", true);
    }

    ProgramFolder folder;
    RecordedBoxes boxes;
    std::unique_ptr<music::MusicReader> reader;
    music::ItemTable written{5000};
};

}  // namespace kiv::testkit
