/*
 * Checks how the command text is split into fields and which answer file names count as bare,
 * using tables of inputs.
 */
#include "folder_command.h"

#include <gtest/gtest.h>

namespace kivfoldr {
namespace {

// A comma cannot be part of a value: "STARTDIR=C:\A,B\,FILE=Y," gives "C:\A", and the "B\" behind
// it belongs to no key. A key directly followed by its comma gives the same empty value as a
// missing key.
TEST(FolderCommand, ValuesRunToTheNextComma) {
    struct Case {
        const char* text;
        const char* remark;
        const char* startDir;
        const char* file;
        bool debug;
    } cases[] = {
        {"REMARK=Select initial MUS folder,STARTDIR=C:\\Kiv\\,FILE=kivfoldr.kiv,DEBUG=NO", "Select initial MUS folder",
         "C:\\KIV\\", "KIVFOLDR.KIV", false},
        {"STARTDIR=*,FILE=X.KIV", "", "*", "", false},  // no comma after FILE=: ignored
        {"remark=Select Folder,startdir=c:\\a,debug=yes", "Select Folder", "C:\\A", "", true},
        {"STARTDIR=C:\\A,B\\,FILE=Y,", "", "C:\\A", "Y", false},
        {"FILE=,STARTDIR=", "", "", "", false},
        {"", "", "", "", false},
    };
    for (const Case& c : cases) {
        FolderCommand f = parseFolderCommand(c.text);
        EXPECT_EQ(f.remark, c.remark) << c.text;
        EXPECT_EQ(f.startDir, c.startDir) << c.text;
        EXPECT_EQ(f.file, c.file) << c.text;
        EXPECT_EQ(f.debug, c.debug) << c.text;
    }
}

// Single dots are allowed, as in "A.B.KIV", but two in a row are refused even inside a name such
// as "A..KIV". A drive prefix is refused without any backslash too.
TEST(FolderCommand, AnAnswerFileIsABareName) {
    for (const char* good : {"KIVFOLDR.KIV", "A.B.KIV", "X"}) EXPECT_TRUE(isBareFileName(good)) << good;
    for (const char* bad : {"..\\X.KIV", "SUB\\X.KIV", "SUB/X.KIV", "C:X.KIV", "C:\\X.KIV", "..", "A..KIV"})
        EXPECT_FALSE(isBareFileName(bad)) << bad;
}

}  // namespace
}  // namespace kivfoldr
