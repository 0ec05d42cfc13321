#include "selector_command.h"

#include <gtest/gtest.h>

namespace kivnames {
namespace {

TEST(SelectorCommand, KeysAreFoundAnywhereAndValuesNeedTheirComma) {
    struct Case {
        const char* text;
        const char* startDir;
        const char* suffix;
        const char* musFolder;
        const char* namesFile;
        const char* message;
        bool debug;
    } cases[] = {
        {"STARTDIR=C:\\KIV\\,SUFFIX=MUS,MUSFOLDER=D:\\MUSIC\\,NAMESFILE=NAMES.KIV,DEBUG=NO,MSG=Select Score music "
         "file(s)",
         "C:\\KIV\\", "MUS", "D:\\MUSIC\\", "NAMES.KIV", "Select Score music file(s)", false},
        {"DEBUG=NO", "", "", "", "", "", false},
        {"STARTDIR=*,NAMESFILE=NAMES.KIV", "*", "", "", "", "", false},  // the last pair has no comma
        {"NAMESFILE=NAMES.KIV,DEBUG=NO", "", "", "", "NAMES.KIV", "", false},
        {"STARTDIR=C:\\KIV,SUFFIX=,MUSFOLDER=*,", "C:\\KIV", "", "*", "", "", false},
        {"MSG=Pick,STARTDIR=C:\\,", "C:\\", "", "", "", "", false},  // MSG= needs the comma before it
        {"STARTDIR=C:\\,MSG=Pick one, two or three, please", "C:\\", "", "", "", "Pick one, two or three, please",
         false},
        {"STARTDIR=C:\\,DEBUG=NO,MSG=Say DEBUG=YES here", "C:\\", "", "", "", "Say DEBUG=YES here", true},
        {"startdir=C:\\,suffix=mus,SUFFIX=PAG,", "", "PAG", "", "", "", false},  // keys are exact upper case
        {"SUFFIX=mus,SUFFIX=PAG,", "", "mus", "", "", "", false},                // the first occurrence counts
        {"DEBUG=YES", "", "", "", "", "", true},
    };
    for (const Case& c : cases) {
        SelectorCommand s = parseSelectorCommand(c.text);
        EXPECT_EQ(s.startDir, c.startDir) << c.text;
        EXPECT_EQ(s.suffix, c.suffix) << c.text;
        EXPECT_EQ(s.musFolder, c.musFolder) << c.text;
        EXPECT_EQ(s.namesFile, c.namesFile) << c.text;
        EXPECT_EQ(s.message, c.message) << c.text;
        EXPECT_EQ(s.debug, c.debug) << c.text;
        EXPECT_FALSE(s.namesFileRepeated) << c.text;
    }
}

TEST(SelectorCommand, ASecondNamesFileKeyBeforeTheMessageIsNoticed) {
    SelectorCommand s = parseSelectorCommand(
        "STARTDIR=C:\\KIV\\,SUFFIX=MUS,MUSFOLDER=D:\\X,NAMESFILE=KIVCNTRL.INI,,NAMESFILE=NAMES.KIV,DEBUG=NO");
    EXPECT_EQ(s.namesFile, "KIVCNTRL.INI");
    EXPECT_TRUE(s.namesFileRepeated);
    s = parseSelectorCommand("STARTDIR=C:\\KIV\\,NAMESFILE=NAMES.KIV,MSG=the NAMESFILE=X, in a prompt");
    EXPECT_EQ(s.namesFile, "NAMES.KIV");
    EXPECT_FALSE(s.namesFileRepeated);
}

}  // namespace
}  // namespace kivnames
