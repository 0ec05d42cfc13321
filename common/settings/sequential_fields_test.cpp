/*
 * Runs one table of texts through sequentialFields, covering quoted commas, empty lines, a missing
 * closing quote and an empty text.
 */
#include "common/settings/sequential_fields.h"

#include <gtest/gtest.h>

namespace kiv::settings {
namespace {

using Fields = std::vector<std::string>;

TEST(SequentialFields, ReadsWriteRecords) {
    struct Case {
        const char* text;
        Fields fields;
    } cases[] = {
        {"\"C:\\A,B\\X.MUS\",2,3,0,1.5,-2\r\n", {"C:\\A,B\\X.MUS", "2", "3", "0", "1.5", "-2"}},
        {"\"A\",1\r\n\r\n\"B\",2", {"A", "1", "B", "2"}},
        {"  plain text  ,  7\n8", {"plain text", "7", "8"}},
        {"\"unclosed", {"unclosed"}},
        {"\"a\"junk,b", {"a", "b"}},
        {"", {}},
    };
    // The text is printed on failure, since the cases have no names of their own.
    for (const Case& c : cases) EXPECT_EQ(sequentialFields(c.text), c.fields) << c.text;
}

}  // namespace
}  // namespace kiv::settings
