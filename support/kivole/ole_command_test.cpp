#include "ole_command.h"

#include "kivole.h"

#include <gtest/gtest.h>

namespace kivole {
namespace {

using Names = std::vector<std::string>;

TEST(OleCommand, KeysAndTheList) {
    struct Case {
        const char* text;
        const char* startDir;
        const char* namesFile;
        const char* type;
        bool debug;
        bool hasList;
        Names names;
    } cases[] = {
        {"STARTDIR=C:\\KIV\\,NAMESFILE=NAMES.KIV,DEBUG=NO,TYPE=MUS,LIST=C:\\MUS\\A.MUS,C:\\MUS\\B.MUS,",
         "C:\\KIV\\",
         "NAMES.KIV",
         "MUS",
         false,
         true,
         {"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"}},
        // What follows the last comma is no name.
        {"STARTDIR=*,NAMESFILE=NAMES.KIV,DEBUG=NO,TYPE=MUS,LIST=C:\\MUS\\A.MUS",
         "*",
         "NAMES.KIV",
         "MUS",
         false,
         true,
         {}},
        // Keys are compared with case; a value needs its comma.
        {"startdir=C:\\KIV,namesfile=X,TYPE=EPS,LIST=", "", "", "EPS", false, true, {}},
        {"STARTDIR=C:\\KIV,NAMESFILE=X", "C:\\KIV", "", "", false, false, {}},
        // TYPE= takes three characters; without its comma before it, it is not read.
        {"STARTDIR=*,TYPE=MUSIC,LIST=A,", "*", "", "MUS", false, true, {"A"}},
        {"TYPE=MUS,STARTDIR=*,LIST=A,", "*", "", "", false, true, {"A"}},
        {"STARTDIR=*,NAMESFILE=N,TYPE=MUSIC,LIST=A,", "*", "N", "MUS", false, true, {"A"}},
        {"STARTDIR=*,NAMESFILE=N,TYPE=XM", "*", "N", "XM", false, false, {}},
        // Blank items are skipped; the others keep their blanks.
        {"STARTDIR=*,NAMESFILE=N,DEBUG=YES,TYPE=ANY,LIST=,  , C:\\A B.MUS ,,C:\\C.MUS,",
         "*",
         "N",
         "ANY",
         true,
         true,
         {" C:\\A B.MUS ", "C:\\C.MUS"}},
        // A path with a comma in its name falls in two.
        {"STARTDIR=*,NAMESFILE=N,TYPE=MUS,LIST=C:\\MUS\\SONATA, OP 2.MUS,",
         "*",
         "N",
         "MUS",
         false,
         true,
         {"C:\\MUS\\SONATA", " OP 2.MUS"}},
        {"", "", "", "", false, false, {}},
    };
    for (const Case& c : cases) {
        OleCommand o = parseOleCommand(c.text);
        EXPECT_EQ(o.startDir, c.startDir) << c.text;
        EXPECT_EQ(o.namesFile, c.namesFile) << c.text;
        EXPECT_EQ(o.type, c.type) << c.text;
        EXPECT_EQ(o.debug, c.debug) << c.text;
        EXPECT_EQ(o.hasList, c.hasList) << c.text;
        EXPECT_EQ(o.names, c.names) << c.text;
    }
}

TEST(OleCommand, OnlyFullPathsCount) {
    for (const char* full : {"C:\\A.MUS", "d:\\X\\Y.EPS", "Z:\\"}) EXPECT_TRUE(isDroppedPath(full)) << full;
    for (const char* part : {"A.MUS", " OP 2.MUS", "\\\\SERVER\\A.MUS", "C:A.MUS", "\\A.MUS", "1:\\A.MUS", ""})
        EXPECT_FALSE(isDroppedPath(part)) << part;
}

}  // namespace
}  // namespace kivole
