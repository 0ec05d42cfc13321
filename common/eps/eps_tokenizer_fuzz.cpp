// Fuzz target of the EPS reader: any bytes split into lines that join back to
// the same bytes, every line passes or fails the SCORE EPS test, and the
// tokenizer (plain and font-aware) ends on every line with at least one token,
// each token a piece of the line, the counted form giving the same tokens as
// the list. Never a crash, a hang or a read out of bounds.
//
// Built with clang's libFuzzer as eps_fuzz (scripts/fuzz.sh eps); under any
// compiler as eps_fuzz_replay, which runs the files or folders it is given
// (the seed corpus in fuzz_corpus/ runs as a test).
#include "common/eps/eps_lines.h"
#include "common/eps/line_tokenizer.h"
#include "common/eps/score_eps_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace kiv::eps;

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "EPS reader fault: %s\n", what);
    std::abort();
}

void checkTokens(std::string_view line, const std::vector<std::string>& tokens) {
    if (tokens.empty()) fault("a line without tokens");
    for (const std::string& token : tokens) {
        // A closed string gets its ")" back; every other token is a piece of the line.
        if (line.find(token) == std::string_view::npos) fault("a token that is not in its line");
    }
}

// The counted form of the same line, from the same font state, against the list.
void checkCounted(std::string_view line, FontState font, const std::vector<std::string>& tokens) {
    LineTokens counted;
    tokenize(line, counted, &font);
    if (counted.size() != tokens.size()) fault("a token count unlike the list's");
    for (std::size_t i = 0; i < tokens.size() && i < LineTokens::kKept; ++i)
        if (counted[i] != tokens[i]) fault("a counted token unlike the list's");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<EpsLine> lines = splitEpsLines(bytes);
    if (joinEpsLines(lines) != bytes) fault("lines do not join back to the file");
    FontState font;
    int number = 0;
    for (const EpsLine& line : lines) {
        if (line.text.find_first_of("\r\n") != std::string::npos) fault("a line end inside a line");
        (void)scoreEpsFault(++number, line.text);
        std::string_view trimmed = trimBlanks(line.text);
        checkTokens(trimmed, stackLine(trimmed));
        if (trimmed.find("%%BeginFont:") != std::string_view::npos) font.inFont = true;
        FontState before = font;
        std::vector<std::string> tokens = stackLine(trimmed, &font);
        checkTokens(trimmed, tokens);
        checkCounted(trimmed, before, tokens);
    }
    return 0;
}

#include "common/fuzz_replay.h"
