// Fuzz target of the MusicXML reader and the staff-group merge. Any bytes must
// end in a merged text or in one of the run's messages: never a crash, a hang
// or a read out of bounds. UTF-8 lines written out read back as the same lines.
//
// Built with clang's libFuzzer as musicxml_fuzz (scripts/fuzz.sh musicxml);
// under any compiler as musicxml_fuzz_replay, which runs the files or folders
// it is given (the seed corpus in fuzz_corpus/ runs as a test).
#include "merge_run.h"
#include "staff_groups.h"
#include "well_formed.h"
#include "xml_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace kivmsp;

const std::vector<StaffGroup>& groups() {
    static const std::vector<StaffGroup> g{{1, 2, ",1,2,"}, {2, 5, ",3,4,5,"}, {0, 7, ",7,"}};
    return g;
}

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "musicxml fault: %s\n", what);
    std::abort();
}

void check(const std::string& bytes, bool lineFeeds) {
    Detection d = detectEncoding(bytes);
    ReadOptions options{d.encoding, d.apostrophes, lineFeeds};
    std::vector<std::string> lines = readXmlLines(bytes, options);
    MergeOutcome outcome = mergeStaffGroups(lines, d.encoding, groups());
    if (!outcome.merged && outcome.failure.empty()) fault("a run stopped without a message");
    if (outcome.merged) musicXmlProblem(outcome.output);
    if (d.encoding != Encoding::Utf8) return;
    XmlWriter writer(Encoding::Utf8);
    for (const std::string& line : lines) writer.write(line);
    if (readXmlLines(writer.bytes(), {Encoding::Utf8, false, false}) != lines) fault("lines changed on the way out");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    musicXmlProblem(bytes);
    check(bytes, false);
    check(bytes, true);
    return 0;
}

#include "common/fuzz_replay.h"
