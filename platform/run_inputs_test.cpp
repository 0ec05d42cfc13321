/*
 * Checks clashes between outputs and inputs on a folder tree that holds links and two folders
 * whose names differ only in case. The fixture builds the tree anew for each test. One test runs a
 * table of spellings through replacedBy, the other follows firstClash and the message made from
 * its result.
 */
#include "platform/run_inputs.h"

#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kiv::platform {
namespace {

namespace fs = std::filesystem;

class RunInputsTest : public ::testing::Test {
protected:
    RunInputsTest() {
        folder.write("MUS/A.MUS", "a");
        folder.write("MUS/B.MUS", "b");
        // l4 and L4 are two host folders with a file of the same name, which needs a host file
        // system that tells case apart.
        folder.write("l4/X4.MUS", "copy");
        folder.write("L4/X4.MUS", "listed");
        // The links give A.MUS more names, which a comparison of paths as text would miss. The
        // hard link needs its target to exist, so the files are written first.
        fs::create_symlink(folder.driveC() / "MUS/A.MUS", folder.driveC() / "MUS/LINKA.MUS");
        fs::create_directory_symlink(folder.driveC() / "MUS", folder.driveC() / "LINKED");
        fs::create_hard_link(folder.driveC() / "MUS/A.MUS", folder.driveC() / "MUS/HARDA.MUS");
    }
    testkit::ProgramFolder folder;
};

TEST_F(RunInputsTest, AnOutputIsAnInputByIdentityWhateverItsSpelling) {
    // MISSING.MUS is not created by the fixture, so it adds no entry, and the same name as an
    // output below clashes with nothing.
    const RunInputs inputs({"C:\\MUS\\A.MUS", "C:\\L4\\X4.MUS", "C:\\MUS\\MISSING.MUS"});
    struct Case {
        const char* output;
        const char* input;  // nullptr: not an input
    };
    const Case cases[] = {
        {.output = "C:\\MUS\\A.MUS", .input = "C:\\MUS\\A.MUS"},
        {.output = "c:\\mus\\a.mus", .input = "C:\\MUS\\A.MUS"},
        {.output = "C:\\MUS\\.\\A.MUS", .input = "C:\\MUS\\A.MUS"},
        {.output = "C:\\MUS\\..\\MUS\\A.MUS", .input = "C:\\MUS\\A.MUS"},
        {.output = "C:\\MUS\\\\A.MUS", .input = "C:\\MUS\\A.MUS"},
        {.output = "C:\\MUS\\LINKA.MUS", .input = "C:\\MUS\\A.MUS"},
        {.output = "C:\\LINKED\\A.MUS", .input = "C:\\MUS\\A.MUS"},
        {.output = "C:\\MUS\\HARDA.MUS", .input = "C:\\MUS\\A.MUS"},
        {.output = "C:\\MUS\\B.MUS", .input = nullptr},
        {.output = "C:\\MUS\\MISSING.MUS", .input = nullptr},
        {.output = "C:\\MUS\\NEW.MUS", .input = nullptr},
        {.output = "C:\\l4\\X4.MUS", .input = nullptr},  // another host folder, though the names differ only in case
        {.output = "C:\\L4\\X4.MUS", .input = "C:\\L4\\X4.MUS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        auto input = inputs.replacedBy(c.output);
        // The null case is split off because a std::string must not be built from a null pointer.
        if (c.input)
            EXPECT_EQ(input, std::optional<std::string>(c.input));
        else
            EXPECT_FALSE(input);
    }
}

TEST_F(RunInputsTest, TheFirstClashNamesTheOutputAndTheInput) {
    RunInputs inputs;
    // With no inputs added there is no clash, even though A.MUS exists.
    EXPECT_FALSE(inputs.firstClash({"C:\\MUS\\A.MUS"}));
    inputs.add("C:\\MUS\\B.MUS");
    inputs.add("C:\\MUS\\A.MUS");
    // NEW.MUS reaches no file and is passed over. The next two outputs both clash, so the order of
    // the outputs decides. The output keeps its own spelling, the input the one given to add.
    auto clash = inputs.firstClash({"C:\\MUS\\NEW.MUS", "C:\\MUS\\..\\MUS\\B.MUS", "C:\\MUS\\A.MUS"});
    ASSERT_TRUE(clash);
    EXPECT_EQ(clash->output, "C:\\MUS\\..\\MUS\\B.MUS");
    EXPECT_EQ(clash->input, "C:\\MUS\\B.MUS");
    EXPECT_EQ(replacesInputText(clash->output, clash->input),
              "The output file C:\\MUS\\..\\MUS\\B.MUS would replace its input C:\\MUS\\B.MUS.");
}

}  // namespace
}  // namespace kiv::platform
