/*
 * Feeds short session scripts to parseScript and compares the steps it returns, or the line and
 * reason in the ScriptError it throws. The expected reasons are exact texts, so rewording a
 * message in the parser means changing it here too.
 */
#include "platform/forms/script.h"

#include <gtest/gtest.h>

namespace kiv::forms {
namespace {

TEST(SessionScript, ReadsWordsQuotesAndComments) {
    auto steps = parseScript(
        "# a session\r\n"
        "\n"
        "click cmdRun          # the button\n"
        "type txtName \"say \"\"hi\"\" # not a comment\"\n"
        "drop cmdSelect C:\\A.MUS \"C:\\My Music\\B.MUS\"\n");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[0].verb, "click");
    EXPECT_EQ(steps[0].source, "click cmdRun");
    ASSERT_EQ(steps[1].args.size(), 2u);
    EXPECT_EQ(steps[1].args[1].text, "say \"hi\" # not a comment");
    EXPECT_TRUE(steps[1].args[1].quoted);
    EXPECT_EQ(steps[2].line, 5);
    ASSERT_EQ(steps[2].args.size(), 3u);
    // A backslash is an ordinary character in a script; the doubling here belongs to the C++
    // literal.
    EXPECT_EQ(steps[2].args[1].text, "C:\\A.MUS");
    EXPECT_EQ(steps[2].args[2].text, "C:\\My Music\\B.MUS");
    auto during = parseScript("during click cmdStop\n");
    ASSERT_EQ(during.size(), 1u);
    EXPECT_TRUE(during[0].duringRun);
    EXPECT_EQ(during[0].verb, "click");
    // "during" sets the flag and gives up its place as verb, but stays in the source.
    EXPECT_EQ(during[0].source, "during click cmdStop");
}

TEST(SessionScript, RefusesBadLinesNamingThem) {
    struct Case {
        const char* script;
        int line;
        const char* reason;
    } cases[] = {
        {"click a\nclik b\n", 2, "there is no step \"clik\""},
        {"type txtA \"open\n", 1, "a quoted text is not closed"},
        {"\n\nwait\n", 3, "the step reads wait MILLISECONDS"},
        {"answer OK Cancel\n", 1, "the step reads answer OK|Cancel|Yes|No|Abort|Retry|Ignore|\"text\""},
        {"\"click\" a\n", 1, "a step begins with its verb"},
        {"type a \"x\"y\n", 1, "a blank must follow a quoted text"},
        {"during answer OK\n", 1, "only a user action or a check is taken during a run"},
    };
    for (const Case& c : cases) {
        try {
            parseScript(c.script);
            // Without this, a bad script that parses would pass its case unnoticed.
            ADD_FAILURE() << c.script;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.line, c.line) << c.script;
            EXPECT_EQ(e.reason, c.reason) << c.script;
        }
    }
}

}  // namespace
}  // namespace kiv::forms
