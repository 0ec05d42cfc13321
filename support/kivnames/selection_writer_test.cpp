#include "selection_writer.h"

#include "platform/files.h"
#include "platform/short_names.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kivnames {
namespace {

namespace platform = kiv::platform;

// Short names as a volume with them would give: the two long folders get "~" forms.
std::optional<std::string> shortNames(std::string_view path) {
    if (!platform::fileExists(path) && !platform::folderExists(path)) return std::nullopt;
    std::string s(path);
    for (auto [name, shortName] : {std::pair{"Program Files", "PROGRA~1"}, std::pair{"Music Files", "MUSICF~1"}}) {
        auto at = s.find(name);
        if (at != std::string::npos) s.replace(at, std::string(name).size(), shortName);
    }
    return s;
}

class NamesWriter : public ::testing::Test {
protected:
    NamesWriter() { platform::setShortNameProvider(shortNames); }
    ~NamesWriter() override { platform::setShortNameProvider({}); }

    SelectorSettings settings(const std::string& namesFile) {
        SelectorSettings s;
        s.answerFolder = "C:\\KIV\\";
        s.namesFileName = namesFile;
        s.namesFilePath = s.answerFolder + namesFile;
        s.versionText = "v1.0.0.7";
        return s;
    }

    kiv::testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes boxes;
};

TEST_F(NamesWriter, OrderedByListedNameInCharacterCodes) {
    std::vector<SelectedFile> chosen = {{"C:\\MUS\\b.MUS", "b.MUS"},
                                        {"C:\\OTHER\\a.MUS", "a.MUS"},
                                        {"C:\\MUS\\A.MUS", "A.MUS"},
                                        {"C:\\MUS\\a.MUS", "a.MUS"}};
    sortSelection(chosen);
    std::vector<std::string> order;
    for (const SelectedFile& f : chosen) order.push_back(f.shortName);
    EXPECT_EQ(order,
              (std::vector<std::string>{"C:\\MUS\\A.MUS", "C:\\OTHER\\a.MUS", "C:\\MUS\\a.MUS", "C:\\MUS\\b.MUS"}));

    std::vector<SelectedFile> three = {
        {"C:\\MUS\\b.MUS", "b.MUS"}, {"C:\\MUS\\a.MUS", "a.MUS"}, {"C:\\MUS\\A.MUS", "A.MUS"}};
    writeNamesFile(settings("NAMESEPS.KIV"), three);
    EXPECT_EQ(folder.read("KIV/NAMESEPS.KIV"), "C:\\MUS\\A.MUS 1\r\nC:\\MUS\\a.MUS 1\r\nC:\\MUS\\b.MUS 1\r\n");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(NamesWriter, ShortUpperCaseFormOnlyForTheTwoExactNames) {
    folder.write("Program Files/Music Files/Song.mus", "x");
    folder.write("Program Files/Scores/Song.mus", "x");
    std::string shortPath = shortNames("C:\\Program Files\\Music Files\\Song.mus").value();
    ASSERT_EQ(shortPath, "C:\\PROGRA~1\\MUSICF~1\\Song.mus");
    struct Case {
        const char* namesFile;
        std::string shortName;
        const char* line;
    } cases[] = {
        {"NAMES.KIV", shortPath, "C:\\PROGRA~1\\MUSICF~1\\SONG.MUS 1"},
        {"NAMES2.KIV", shortPath, "C:\\PROGRA~1\\MUSICF~1\\SONG.MUS 1"},
        {"names.kiv", shortPath, "C:\\Program Files\\Music Files\\Song.mus 1"},
        {"NAMESEPS.KIV", "C:\\PROGRA~1\\SCORES\\Song.mus", "C:\\Program Files\\SCORES\\Song.mus 1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(namesLines({{c.shortName, "Song.mus"}}, c.namesFile), std::vector<std::string>{c.line})
            << c.namesFile;
    }
}

TEST_F(NamesWriter, LongPathExpandsOnlyUpperCaseShortComponentsThatMatch) {
    folder.write("Program Files/Music Files/Song.mus", "x");
    EXPECT_EQ(LongPath("C:\\PROGRA~1\\MUSICF~1\\Song.mus"), "C:\\Program Files\\Music Files\\Song.mus");
    EXPECT_EQ(LongPath("C:\\progra~1\\MUSICF~1\\Song.mus"), "C:\\progra~1\\MUSICF~1\\Song.mus");
    EXPECT_EQ(LongPath("C:\\NOPE~1\\A.MUS"), "C:\\NOPE~1\\A.MUS");
    EXPECT_EQ(LongPath("C:\\MUS\\A.MUS"), "C:\\MUS\\A.MUS");
    EXPECT_EQ(LongPath("A.MUS"), "");
}

TEST_F(NamesWriter, AnEmptySelectionLeavesAnEmptyFileAndSaysSo) {
    folder.write("KIV/NAMES.KIV", "C:\\OLD.MUS 1\r\n");
    std::vector<SelectedFile> none;
    writeNamesFile(settings("NAMES.KIV"), none);
    EXPECT_EQ(folder.read("KIV/NAMES.KIV"), "");
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"No files were selected. The Names file is empty."});
    EXPECT_EQ(boxes.boxes[0].style, 64);
}

TEST_F(NamesWriter, TheFirstReadOnlyFileInOrderIsNamedAndCancelDeletesTheNamesFile) {
    for (const char* name : {"A.MUS", "B.MUS", "C.MUS"}) folder.write(std::string("MUS/") + name, "x");
    platform::setReadOnly("C:\\MUS\\C.MUS", true);
    platform::setReadOnly("C:\\MUS\\B.MUS", true);
    std::vector<SelectedFile> chosen = {
        {"C:\\MUS\\C.MUS", "C.MUS"}, {"C:\\MUS\\B.MUS", "B.MUS"}, {"C:\\MUS\\A.MUS", "A.MUS"}};
    boxes.answers = {platform::Answer::OK};
    writeNamesFile(settings("NAMES.KIV"), chosen);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(
        boxes.boxes[0].prompt,
        "You selected a 'read-only' file in a total of 3 file(s).\r\nC:\\MUS\\B.MUS\r\nIf intentional, reply 'OK'\r\n"
        "Note that only the first occurrence of a 'read-only' file is signaled.");
    EXPECT_EQ(boxes.boxes[0].style, 1 + 48);
    EXPECT_EQ(folder.read("KIV/NAMES.KIV"), "C:\\MUS\\A.MUS 1\r\nC:\\MUS\\B.MUS 1\r\nC:\\MUS\\C.MUS 1\r\n");

    boxes.answers = {platform::Answer::Cancel};
    writeNamesFile(settings("NAMES.KIV"), chosen);
    EXPECT_FALSE(folder.exists("KIV/NAMES.KIV"));
}

TEST_F(NamesWriter, ANamesFileThatCannotBeWrittenEndsTheProgramWithoutOne) {
    std::vector<SelectedFile> chosen = {{"C:\\MUS\\A.MUS", "A.MUS"}};
    bool ended = false;
    try {
        writeNamesFile(settings(""), chosen);
    } catch (const platform::ProgramEnd&) {
        ended = true;
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"C:\\KIV\\ could not be opened for output. Hit OK to abort."});
    EXPECT_EQ(boxes.boxes[0].style, 16);
}

}  // namespace
}  // namespace kivnames
