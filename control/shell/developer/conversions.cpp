// The one-off conversions of the developer frame: each reads a fixed input
// file and writes a fixed output file, converting line by line.
#include "control/shell/buttons/text_helpers.h"
#include "developer_tools.h"

#include "common/strings.h"
#include "platform/dialogs.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"

#include <functional>

namespace kiv::shell {
namespace {

using kiv::platform::kInformation;

using LineConversion = std::function<void(const std::string& line, std::vector<std::string>& out)>;

// Being noreturn, it lets convert use the lines right after its check without another branch.
[[noreturn]] void unopened() { platform::fatal("?", kInformation); }

// The output replaces its file only once it is whole.
void convert(std::string_view input, std::string_view output, const LineConversion& each,
             bool firstLineAsItIs = false) {
    auto lines = platform::readLines(input);
    if (!lines) unopened();
    std::vector<std::string> out;
    for (std::size_t i = 0; i < lines->size(); ++i) {
        // The heading line of a table goes out unchanged and does not reach the conversion.
        if (i == 0 && firstLineAsItIs)
            out.push_back((*lines)[0]);
        else
            each((*lines)[i], out);
    }
    if (!platform::writeLines(output, out)) unopened();
}

std::string trimRightBlanks(std::string_view s) {
    auto end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

// Puts tabs between the first count fields, and with closingTabs one after the last too: a and b
// give "a\tb" or "a\tb\t". count must not exceed the number of fields given.
std::string joined(const std::vector<std::string>& fields, std::size_t count, bool closingTabs) {
    std::string line;
    for (std::size_t i = 0; i < count; ++i) {
        line += fields[i];
        if (closingTabs || i + 1 < count) line += '\t';
    }
    return line;
}

// The result always has 14 elements, so callers may index and join without a length test. The
// added tab closes the last field; missing fields are empty and anything past the 14th is dropped.
std::vector<std::string> fields14(std::string_view line) {
    std::string withTab = std::string(line) + '\t';
    std::vector<std::string> f;
    for (int n = 1; n <= 14; ++n) f.push_back(fldnr(withTab, n));
    return f;
}

}  // namespace

std::string parensLine(std::string_view line) {
    std::string s;
    for (char c : line)
        if (c != '"') s += c;
    // The quotes are gone by now, so a closing quote cannot hide a ")" at the end. The cut is at
    // the first "(": "A (b) c (d)" becomes "A".
    auto open = s.find('(');
    if (trimBlanks(s).ends_with(')') && open != std::string::npos) s.resize(open);
    return trimRightBlanks(s);
}

// Splits at the first blank after trimming, so "a b c" becomes "b c a,"; a line of one word has
// nothing to turn round and is dropped.
std::optional<std::string> m2Line(std::string_view line) {
    std::string s = trimBlanks(line);
    auto blank = s.find(' ');
    if (blank == std::string::npos) return std::nullopt;
    return s.substr(blank + 1) + " " + s.substr(0, blank) + ",";
}

// The three parts may stand anywhere and in any letter case, but GN-ID counts only at the start.
bool catconvKeeps(std::string_view line) {
    std::string u = upperCase(line);
    for (std::string_view part : {"GIT", "GUIT", "CHIT"})
        if (u.find(part) != std::string::npos) return true;
    return u.starts_with("GN-ID");
}

// Changes fields 4 and 5. The line leaves with 14 fields and 13 tabs, so a shorter one is filled
// out with empty fields.
std::string catconvOldLine(std::string_view line) {
    std::vector<std::string> f = fields14(line);
    f[3] = lowercase(f[3]);
    f[4] = trimBlanks(f[4]);
    return joined(f, 14, false);
}

std::string surnameFirst(std::string_view field) {
    std::string s(field);
    // The bracket goes first, or its last word would be taken for the surname.
    if (auto open = s.find('('); open != std::string::npos) s = trimBlanks(s.substr(0, open));
    s = lowercase(s);
    auto blank = s.rfind(' ');
    std::string last = blank == std::string::npos ? s : s.substr(blank + 1);
    std::string rest = blank == std::string::npos ? std::string() : trimBlanks(s.substr(0, blank));
    std::string result = last + ", " + rest;
    // An empty field would leave a bare comma and so stays empty; a single word keeps its comma,
    // as in "Ensemble, ".
    return trimBlanks(result) == "," ? std::string() : result;
}

std::string xlsconvLine(std::string_view line) {
    std::vector<std::string> f = fields14(line);
    // Indexes 3 to 5 are fields 4 to 6; the join then lets fields 9 to 14 go.
    for (std::size_t i = 3; i <= 5; ++i) f[i] = surnameFirst(f[i]);
    return joined(f, 8, true);
}

void cmdParens() {
    convert("e:\\in.TXT", "e:\\OUT.TXT", [](const std::string& l, auto& out) { out.push_back(parensLine(l)); });
}

void cmdM2(const services::ShellValues& shell) {
    convert("E:\\NAMESOUT.TXT", "E:\\NAMESINV.TXT", [](const std::string& l, auto& out) {
        if (auto line = m2Line(l)) out.push_back(*line);
    });
    services::viewFile(shell, "E:\\NAMESINV.TXT");
}

void cmdCatconv(const services::ShellValues& shell) {
    const char* output = "c:\\KIV\\Accounts\\Oakfield\\xguitar.csv";
    forms::BusyPointer busy;
    convert("c:\\KIV\\Accounts\\Oakfield\\ul100928.csv", output, [](const std::string& l, auto& out) {
        if (catconvKeeps(l)) out.push_back(l);
    });
    busy.done();
    services::viewFile(shell, output);
    platform::endProgram();
}

void cmdCatconvOLD() {
    convert(
        "e:\\XLS.TXT", "e:\\XLSOUT.TXT", [](const std::string& l, auto& out) { out.push_back(catconvOldLine(l)); },
        true);
}

void cmdXlsconv(const services::ShellValues& shell) {
    convert(
        "d:\\XLS.TXT", "d:\\XLSOUT.TXT", [](const std::string& l, auto& out) { out.push_back(xlsconvLine(l)); }, true);
    services::viewFile(shell, "d:\\XLSOUT.TXT");
}

}  // namespace kiv::shell
