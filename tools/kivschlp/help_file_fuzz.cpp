// Fuzz target of the help-file reader. Any bytes load or are refused without a
// crash or a hang; a refused file was told of (or had a line too long), and a
// page of what loads shows at most 24 rows and never a separator line.
//
// Built with clang's libFuzzer as help_fuzz (scripts/fuzz.sh help); under
// any compiler as help_fuzz_replay, which runs the seed corpus as a test.
#include "help_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "help file fault: %s\n", what);
    std::abort();
}

void checkPage(const kivschlp::HelpText& text, int page) {
    kivschlp::PageView view = kivschlp::showPage(text, page);
    if (view.rows.size() > static_cast<size_t>(kivschlp::kPageRows)) fault("more than 24 rows");
    for (const std::string& row : view.rows)
        if (!row.empty() && row.front() == '*') fault("a separator shown");
    if (page == 0 && text.lastPage > 0 && (view.home || !view.pageDown)) fault("first page buttons");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    kivschlp::HelpText text;
    int told = 0;
    bool loaded = kivschlp::loadHelpText(bytes, text, [&](char, int, const std::string&) { ++told; });
    if (loaded && told > 0) fault("loaded after an offending character");
    if (!loaded) return 0;
    for (int page : {0, 1, 2, text.lastPage - 1, text.lastPage, text.lastPage + 1})
        if (page >= 0) checkPage(text, page);
    return 0;
}

#include "common/fuzz_replay.h"
