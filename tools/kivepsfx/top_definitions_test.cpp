/*
 * Each test feeds a short PostScript program to a fresh TopDefinitions and then asks first() for
 * the names of interest. The expected values are line numbers, lists of used names and the line
 * that undid a definition; names that must stay undefined are asked for as well.
 */
#include "top_definitions.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace kivepsfx {
namespace {

// Lines count from 1, so the place of a string in the list is the line number the tests expect.
TopDefinitions read(std::initializer_list<std::string_view> lines) {
    TopDefinitions d;
    std::int32_t n = 0;
    for (std::string_view line : lines) d.line(line, ++n);
    return d;
}

TEST(TopDefinitions, EachShapeOfDefinitionAndWhatItUses) {
    TopDefinitions d = read({
        "/g /gsave load def /rncsmdict 12 dict def /ReE",
        "{ rncsmdict begin /bfn exch def (a } string) pop end } bind def",
        "/acc [ 0/aacute 8/eacute ] def % /late 1 def",
        "/n 3 def /s (x) def <00ff> pop",
    });
    struct Case {
        const char* name;
        std::int32_t line;
        std::vector<std::string> uses;
    } cases[] = {
        {"g", 1, {"gsave"}}, {"rncsmdict", 1, {}}, {"ReE", 2, {"rncsmdict", "begin", "exch", "def", "pop", "end"}},
        {"acc", 3, {}},      {"n", 4, {}},         {"s", 4, {}},
    };
    // The uses are compared in order, as they appear in the procedure. "acc" has none, because its
    // array holds only numbers and literal names.
    for (const Case& c : cases) {
        const Definition* found = d.first(c.name);
        ASSERT_TRUE(found) << c.name;
        EXPECT_EQ(found->line, c.line) << c.name;
        EXPECT_EQ(found->uses, c.uses) << c.name;
    }
    for (const char* none : {"bfn", "late", "gsave", "aacute"}) EXPECT_FALSE(d.first(none)) << none;
}

TEST(TopDefinitions, NamingIsNotDefiningAndTheFirstDefinitionCounts) {
    TopDefinitions d = read(
        {"/acc where { pop } if /ReE where { pop } if", "/x { /acc 1 def } def", "/ReE { } def", "/ReE { late } def"});
    EXPECT_FALSE(d.first("acc")) << "inside a procedure: not at the top level";
    ASSERT_TRUE(d.first("ReE"));
    EXPECT_EQ(d.first("ReE")->line, 3);
    EXPECT_TRUE(d.first("ReE")->uses.empty());
}

TEST(TopDefinitions, AnEndOrRestoreUndoesWhatWasDefinedUnderIt) {
    TopDefinitions d = read({
        "/kept 1 def 5 dict begin /acc [ 0/eacute ] def",   // 1
        "/ReE { } def end",                                 // 2: both undone here
        "/sv save def /inSave 2 def",                       // 3
        "sv restore",                                       // 4: inSave undone here
        "userdict begin /open 3 def",                       // 5: its end never comes
        "save begin /deep 4 def end /inner 5 def restore",  // 6: deep and inner undone
    });
    // A line of 0 marks a name that must have no definition.
    struct Case {
        const char* name;
        std::int32_t line, undoneAt;
    } cases[] = {{"kept", 1, 0},   {"acc", 1, 2},  {"ReE", 2, 2},  {"sv", 0, 0},
                 {"inSave", 3, 4}, {"open", 5, 0}, {"deep", 6, 6}, {"inner", 6, 6}};
    for (const Case& c : cases) {
        const Definition* found = d.first(c.name);
        if (c.line == 0) {
            EXPECT_FALSE(found) << c.name << ": a computed value is not followed";
            continue;
        }
        // Stops the test before a null pointer is read below.
        ASSERT_TRUE(found) << c.name;
        EXPECT_EQ(found->line, c.line) << c.name;
        EXPECT_EQ(found->undoneAt, c.undoneAt) << c.name;
    }
}

}  // namespace
}  // namespace kivepsfx
