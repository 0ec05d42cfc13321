// The real SCORE files: each reads, agrees with SCORE's own listing of it, and
// survives a rewrite. The same round trip runs over every music file under
// $KIV_EXTRA_MUSIC when that is set.
#include "common/music/music_encode.h"
#include "common/music/music_reader.h"
#include "common/music/music_walk.h"
#include "common/music/music_writer.h"
#include "common/music/variants.h"
#include "common/strings.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace kiv::music {
namespace {
namespace fs = std::filesystem;

const fs::path kFixtures = KIV_FIXTURES_DIR;
// Names without extension: the music is in .mus, SCORE's listing of it in .pmx.
const char* const kFixtureNames[] = {"chor005", "brahms-op76n7-p1", "chopin2801"};

using testkit::hostBytes;

struct Walked {
    std::vector<Item> items;
    WalkStatus status;
    WalkError error;
    TrailerInfo trailer;
};

// Reads to the end or the first error. The loop stores each status as it goes, so the one that
// stopped it stays in the result, beside the items read before it. The false says that the bytes
// start with a WordCount.
Walked walkBytes(std::string bytes) {
    MusicWalk walk(std::move(bytes), false, switchboardMusic().reader.walk);
    Walked w;
    while ((w.status = walk.readItem()) == WalkStatus::Item) w.items.push_back(walk.item());
    w.error = walk.error();
    w.trailer = walk.trailer();
    return w;
}

// NaN is unequal to itself, so without the second test a parameter that is NaN in both tables
// would count as a difference.
bool sameValue(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// What a reader gives back of an item the writer wrote: the EPS name padded to
// at least 24 characters and to whole words.
Item asReadBack(Item item) {
    // The whole part decides, so 15.5 is an EPS item too. A name of 10 characters becomes 24, one
    // of 26 becomes 28.
    if (std::floor(item.par[1]) == 15) {
        std::size_t length = std::max<std::size_t>(item.text.size(), 24);
        item.text.resize((length + 3) / 4 * 4, ' ');
    }
    return item;
}

::testing::AssertionResult sameItems(const std::vector<Item>& expected, const std::vector<Item>& actual) {
    // Checked first, because the loop below indexes both tables with the same i.
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure() << expected.size() << " items expected, " << actual.size() << " read";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Item e = asReadBack(expected[i]);
        for (int n = 1; n <= kMaxPar; ++n)
            if (!sameValue(e.par[n], actual[i].par[n]))
                return ::testing::AssertionFailure()
                       << "item " << i + 1 << " Par" << n << ": " << e.par[n] << " vs " << actual[i].par[n];
        if (e.text != actual[i].text)
            return ::testing::AssertionFailure()
                   << "item " << i + 1 << " text [" << e.text << "] vs [" << actual[i].text << "]";
    }
    return ::testing::AssertionSuccess();
}

// Read, write, read again, write again: the same items and then the same bytes.
void expectRoundTrip(const std::string& bytes, const std::string& name) {
    // The ASSERT lines return from this function only, so a caller that loops over files goes on
    // with the next one; the trace puts the file's name on each failure.
    SCOPED_TRACE(name);
    Walked first = walkBytes(bytes);
    ASSERT_EQ(first.status, WalkStatus::End) << describe(first.error);
    const MusicVariant& row = switchboardMusic();
    TrailerValues trailer = trailerValues(row.writer.trailer, first.trailer);
    // Encoding may change first.items, Par12 of a text for one. The comparison below is therefore
    // with the rows as written, not as first read.
    EncodeResult once = encodeMusic(first.items, trailer, row.reader.walk, row.writer.encode);
    ASSERT_EQ(once.refusal, EncodeRefusal::None);
    Walked second = walkBytes(once.bytes);
    ASSERT_EQ(second.status, WalkStatus::End) << describe(second.error);
    EXPECT_TRUE(sameItems(first.items, second.items));
    EXPECT_EQ(second.trailer.creator, first.trailer.creator);
    EXPECT_EQ(second.trailer.metric(), first.trailer.metric());
    // Both writes use the same trailer values, so any difference comes from the items. The bytes
    // are held against the first write and not the source file, whose count words may cover
    // trailing zeros that the encoder leaves out.
    EncodeResult twice = encodeMusic(second.items, trailer, row.reader.walk, row.writer.encode);
    EXPECT_EQ(twice.bytes, once.bytes) << "a second write gives the same bytes";
}

// One line of SCORE's listing: the item's parameters as printed, and its text.
struct Listed {
    bool text = false;
    std::vector<std::pair<double, double>> values;  // value and its print rounding, from Par1 (Par2 for texts)
    std::string textLine;
};

// Turns a listing into one entry per item. Blank lines between items are skipped, and a text item
// takes two lines: its values marked by a lone t, then the text itself.
std::vector<Listed> readListing(const fs::path& p) {
    // SCORE's listings end their lines with CR LF or with LF alone.
    std::vector<std::string> lines;
    std::istringstream text(hostBytes(p));
    for (std::string line; std::getline(text, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    // A listing prints with fixed decimals ("8.  1.0    .000") or trims them ("8 1 0"), at most three.
    bool fixed = !lines.empty() && lines[0].find('.') != std::string::npos;
    std::vector<Listed> items;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (line.find_first_not_of(' ') == std::string::npos) continue;
        std::istringstream tokens(line);
        Listed item;
        std::string token;
        while (tokens >> token) {
            if (token == "t") {
                item.text = true;
                continue;
            }
            auto point = token.find('.');
            int decimals = fixed ? (point == std::string::npos ? 0 : static_cast<int>(token.size() - point - 1)) : 3;
            // Half a unit of the last printed decimal: 1.0 may be off by 0.05 and .000 by 0.0005.
            // In a trimmed listing the dropped zeros can't be counted, so three decimals are
            // assumed.
            item.values.emplace_back(std::strtod(token.c_str(), nullptr), 0.5 * std::pow(10.0, -decimals));
        }
        // Moving i on keeps the text line from being parsed as the next item. It is taken as it
        // stands, blank or not.
        if (item.text && i + 1 < lines.size()) item.textLine = lines[++i];
        items.push_back(item);
    }
    return items;
}

class Fixture : public ::testing::TestWithParam<const char*> {
protected:
    std::string bytes() const { return hostBytes(kFixtures / (std::string(GetParam()) + ".mus")); }
};

TEST_P(Fixture, AgreesWithItsListing) {
    Walked walked = walkBytes(bytes());
    ASSERT_EQ(walked.status, WalkStatus::End) << describe(walked.error);
    EXPECT_TRUE(walked.trailer.read);
    std::vector<Listed> listing = readListing(kFixtures / (std::string(GetParam()) + ".pmx"));
    // Must stop the test here when the counts differ, since both lists are indexed together below.
    ASSERT_EQ(walked.items.size(), listing.size());
    for (std::size_t i = 0; i < listing.size(); ++i) {
        const Item& item = walked.items[i];
        const Listed& listed = listing[i];
        SCOPED_TRACE("item " + std::to_string(i + 1));
        // A text's listing prints some of Par2 .. Par13 (word 13 is not kept); an
        // item's listing prints Par1 .. ParL, and the rest is 0.
        int first = listed.text ? 2 : 1;
        // Text values start at Par2, so five of them end at Par6, which is 1 + 5.
        int last = listed.text ? std::min(12, 1 + static_cast<int>(listed.values.size())) : kMaxPar;
        for (int n = first; n <= last; ++n) {
            std::size_t k = static_cast<std::size_t>(n - first);
            double value = k < listed.values.size() ? listed.values[k].first : 0.0;
            double rounding = k < listed.values.size() ? listed.values[k].second : 0.0;
            // The share of 1e-6 covers the precision of a single: for 1234.567 it adds about
            // 0.0012 to the print rounding. Parameters that are not listed must be 0 within 1e-6.
            EXPECT_NEAR(item.par[n], value, rounding + 1e-6 * std::max(1.0, std::fabs(value))) << "Par" << n;
        }
        if (listed.text) {
            // The listing marks a text only with t and prints no code, so the code is checked
            // here.
            EXPECT_EQ(item.par[1], 16);
            EXPECT_EQ(item.text, listed.textLine);
        }
    }
}

TEST_P(Fixture, RoundTripsThroughTheCodec) { expectRoundTrip(bytes(), GetParam()); }

// The same round trip through real files, with load and write working on one path, one reader and
// one table, as in a program that saves over the file it opened.
TEST_P(Fixture, RewritesInPlaceAndAgain) {
    testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes dialogs;
    folder.write("MUS/FIXTURE.MUS", bytes());
    const std::string path = "C:\\MUS\\FIXTURE.MUS";
    MusicReader reader(switchboardMusic().reader);
    ItemTable table(switchboardMusic().reader.itemLimit);
    ASSERT_EQ(loadMusFile(reader, path, table), ReadStatus::End);
    // Kept now, because the next load replaces what the reader knows of the file.
    std::uint32_t creator = reader.creatorNumber();
    writeFile(path, table, reader.trailer(), switchboardMusic());
    std::string once = folder.read("MUS/FIXTURE.MUS");
    // Copied after the write, which may change rows, and before the next load, which clears the
    // table.
    std::vector<Item> written = table.rows();
    ASSERT_EQ(loadMusFile(reader, path, table), ReadStatus::End);
    EXPECT_TRUE(sameItems(written, table.rows()));
    EXPECT_EQ(reader.creatorNumber(), creator);
    writeFile(path, table, reader.trailer(), switchboardMusic());
    EXPECT_EQ(folder.read("MUS/FIXTURE.MUS"), once);
    // Neither the loads nor the writes may have shown a message box.
    EXPECT_TRUE(dialogs.boxes.empty());
}

// GoogleTest allows only letters, digits and underscores in these names, so brahms-op76n7-p1
// becomes brahms_op76n7_p1. The cast matters because isalnum is undefined for negative values.
INSTANTIATE_TEST_SUITE_P(Score, Fixture, ::testing::ValuesIn(kFixtureNames), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// One page, two sets of walk options: with the switchboard's the walk ends normally at the count,
// with the bar panel's the bytes after it are an error. Both give the 40 items first.
TEST(EndedEarly, ARealPageWhoseCountEndsAtAnItemIsNotReadWholeForARewrite) {
    std::string page = testkit::endingAfterItem(hostBytes(kFixtures / "chopin2801.mus"), 40);
    Walked asCounted = walkBytes(page);
    EXPECT_EQ(asCounted.status, WalkStatus::End) << "a program that only reads goes on as before";
    EXPECT_EQ(asCounted.items.size(), 40u);
    MusicWalk walk(page, false, barPanelMusic().reader.walk);
    int items = 0;
    while (walk.readItem() == WalkStatus::Item) ++items;
    EXPECT_EQ(walk.status(), WalkStatus::StructuralError);
    EXPECT_EQ(walk.error(), WalkError::BytesPastEnd);
    EXPECT_EQ(items, 40);
}

TEST(ExtraMusic, EveryFileRoundTrips) {
    const char* folder = std::getenv("KIV_EXTRA_MUSIC");
    if (!folder || !*folder) GTEST_SKIP() << "KIV_EXTRA_MUSIC is not set";
    int files = 0;
    std::error_code ec;
    // The error code overloads don't throw. A folder that can't be opened gives the end iterator
    // at once, so the loop is skipped and the check on files at the end fails.
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file(ec)) continue;
        // Upper case first, so that .mus and .Mus are found too.
        std::string extension = upperCase(it->path().extension().string());
        if (extension != ".MUS" && extension != ".PAG") continue;
        expectRoundTrip(hostBytes(it->path()), it->path().string());
        ++files;
    }
    RecordProperty("files", files);
    // Without this, a wrong folder would pass with nothing tested.
    EXPECT_GT(files, 0) << "no music files under " << folder;
}

}  // namespace
}  // namespace kiv::music
