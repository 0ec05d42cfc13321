// Fuzz target of the decombining run: pages of any bytes as the listed files,
// their bars repacked onto new pages with the options the first bytes choose.
// Never a crash, a hang or a read out of bounds; what ends the program ends
// this input.
#include "bar_source.h"
#include "page_assembly.h"

#include "common/fuzz_items.h"
#include "platform/program_end.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static kiv::fuzzing::PageFolder folder;
    kiv::fuzzing::installQuietUser();
    folder.clear();
    std::vector<std::string> files;
    for (std::string_view page : kiv::fuzzing::pagesOf(data, size, 3))
        files.push_back(folder.write("P" + std::to_string(files.size() + 1) + ".MUS", page));
    std::uint8_t choice = size > 0 ? data[size - 1] : 0;
    kivdecom::PageOptions options{choice % 8 + 1, choice / 8 % 20 + 1, "BRACE", (choice & 0x80) != 0,
                                  folder.windowsFolder()};
    try {
        kivdecom::BarSource bars(files, {[](const std::string&, int) {}, [](const std::string&) {}});
        kivdecom::runDecombine(bars, options, [](const std::string&) {});
    } catch (const kiv::platform::ProgramEnd&) {
    }
    return 0;
}

#include "common/fuzz_replay.h"
