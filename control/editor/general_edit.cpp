/*
 * Runs the General tab's query over the item table of one file and lists or changes the items it
 * selects. GeneralEdit reads the panel into plain strings, puts the query's description into the
 * report for the first file and hands over to generalEdit. That builds one Query from the strings
 * and asks it about each item, so the query itself needs no form.
 */
#include "general_edit.h"

#include "common/print_line.h"
#include "common/strings.h"
#include "common/vb_format.h"
#include "common/vb_numbers.h"

#include <cmath>

namespace kiv::editor {
namespace {

constexpr int kLastPar = 20;  // SCORE's parameters: Par1 .. Par20

std::string pattern(std::string_view text) { return vbFormat(vbVal(text), "###0.####"); }
float valueOf(std::string_view text) { return static_cast<float>(vbVal(text)); }
int parOf(std::string_view text) {
    // Rounds before the range check, so "20.4" gives 20 while "21" gives 0. A field without a
    // number, such as "T" in the tests, also gives 0, which stands for no parameter from here on.
    double k = roundHalfEven(vbVal(text));
    return k >= 1 && k <= kLastPar ? static_cast<int>(k) : 0;  // 0: no parameter
}

// One condition; the bounds x - m and x + m in single precision.
struct Condition {
    int par = 0;
    std::string relation;
    float value = 0;

    bool holds(const music::Item& item, float m) const {
        // A condition without a parameter is false, so it selects nothing under AND and excludes
        // nothing under &not.
        if (par == 0) return false;
        float p = item.par[static_cast<std::size_t>(par)];
        float low = value - m, high = value + m;
        if (relation == "=") return low <= p && p <= high;
        if (relation == "<>") return p < low || p > high;
        // With < and > the margin widens the match, while <= and >= compare with the bare value.
        // For value 3 and margin .001, an item at 3.0005 meets < but not <=.
        if (relation == "<") return p < high;
        if (relation == "<=") return p <= value;
        if (relation == ">") return p > low;
        if (relation == ">=") return p >= value;
        return false;  // nothing chosen
    }
};

// The list's dashes and an empty choice both mean that the condition does not take part.
bool joins(const std::string& op) { return !op.starts_with("-") && (op == "AND" || op == "OR" || op == "&not"); }

struct Query {
    float margin;
    std::array<Condition, 4> c;
    std::array<std::string, 4> op;
    std::string compare;  // trimmed; empty: no narrowing

    explicit Query(const GeneralFields& f)
        : margin(valueOf(f.margin)), op(f.lists.logical), compare(trimBlanks(f.compare)) {
        for (std::size_t k = 1; k <= 3; ++k) c[k] = {parOf(f.par[k]), f.lists.relation[k], valueOf(f.value[k])};
    }

    bool first(const music::Item& item) const {
        if (!c[1].holds(item, margin)) return false;
        // The compare string narrows only an = condition with the value 16 or 9. Texts must match
        // in case; library names are compared in capitals.
        if (c[1].relation != "=" || compare.empty()) return true;
        if (c[1].value == 16.0f) return item.text == compare;
        if (c[1].value == 9.0f) return setSymbolLibe(item.par[5]) == upperCase(compare);
        return true;
    }
    bool selects(const music::Item& item) const {
        bool r = first(item);
        // Works strictly from left to right with no precedence: A OR B AND C means (A OR B) AND C.
        // An operator that does not join leaves the result so far as it is.
        for (std::size_t k = 2; k <= 3; ++k) {
            if (!joins(op[k])) continue;
            bool ck = c[k].holds(item, margin);
            if (op[k] == "AND")
                r = r && ck;
            else if (op[k] == "OR")
                r = r || ck;
            else
                r = r && !ck;
        }
        return r;
    }
};

std::string conditionText(const GeneralFields& f, std::size_t k) {
    return "Par" + vbPlain(vbVal(f.par[k])) + " " + f.lists.relation[k] + " " + pattern(f.value[k]);
}

std::string itemLine(const music::Item& item, int i) {
    PrintLine line;
    line.zone().text("Item=" + std::to_string(i));
    line.zone().text(" Par1=" + vbPlainSingle(item.par[1]));
    line.zone().text(" Par2=" + vbPlainSingle(item.par[2]));
    line.zone().text(" Par3=" + vbPlainSingle(item.par[3]));
    std::string s = line.str();
    // The code is read as it is now, so a text item whose Par1 was just set to 999 is listed
    // without its text.
    if (item.par[1] == music::kTextCode) s += "      " + item.text;
    return s;
}

}  // namespace

GeneralFields generalFields(forms::Form& f, const GeneralRelations& relations) {
    GeneralFields g;
    g.change = f["frmEditGeneralChangeOption"].visible();
    g.margin = f["txtGeneralMargin"].text();
    for (int k = 1; k <= 4; ++k) {
        g.par[static_cast<std::size_t>(k)] = f["txtp" + std::to_string(k)].text();
        g.value[static_cast<std::size_t>(k)] = f["txtv" + std::to_string(k)].text();
    }
    g.lists = relations;
    g.compare = f["txtGeneralEdit"].text();
    return g;
}

std::string setSymbolLibe(float symbol) {
    if (!std::isfinite(symbol)) return {};
    std::string s = vbPlain(symbol, Precision::Single);
    while (s.size() < 4) s.insert(s.begin(), ' ');
    // Padding to four places makes the first three hold the tens: 12 becomes "  12" and gives 1,
    // hence LIBRB. 1234 gives 123 = 4 * 26 + 19, hence LIBVT.
    long n = static_cast<long>(roundHalfEven(vbVal(s.substr(0, 3))));
    std::string name = "LIB";
    name += static_cast<char>('R' + n / 26);
    name += static_cast<char>('A' + n % 26);
    return name;
}

std::vector<std::string> generalHeader(const GeneralFields& f) {
    std::vector<std::string> out{"KivEdit General for " + std::string(f.change ? "CHANGE" : "REPORT"),
                                 "Margin: " + pattern(f.margin), "", "Conditions:"};
    out.push_back(PrintLine().zone().text("if ").zone().text(conditionText(f, 1)).str());
    for (std::size_t k = 2; k <= 3; ++k) {
        const std::string& op = f.lists.logical[k];
        if (!joins(op)) continue;
        out.push_back(PrintLine().zone().text(op).zone().text(conditionText(f, k)).str());
    }
    if (!f.change) {
        out.push_back(PrintLine().zone().text("then REPORT").str());
        out.insert(out.end(), {"", "First 3 params of matching items"});
        return out;
    }
    out.push_back(PrintLine().zone().text("then CHANGE").str());
    // The wording follows the strings as typed, not the parsed query: a deletion is named as such
    // only for exactly "9", "1" and "999" with the relation =.
    if (f.compare.empty())
        out.push_back("Par" + vbPlain(vbVal(f.par[4])) + " to " + f.value[4]);
    else if (f.lists.relation[1] == "=" && f.value[1] == "9" && f.par[4] == "1" && f.value[4] == "999")
        out.push_back("Deleting item refering to DRW file " + f.compare);
    else
        out.push_back("Text " + f.compare + " to " + f.value[4]);
    out.insert(out.end(), {"", "First 3 params of changed item"});
    return out;
}

void generalEdit(music::ItemTable& t, const GeneralFields& f, std::vector<std::string>& report, RunCounters& c) {
    Query q(f);
    // A target field that is not a number, such as "T", asks for a new text, provided the first
    // condition's value is 16.
    bool newText = q.c[1].value == 16.0f && !IsDigits(f.par[4]);
    int k = parOf(f.par[4]);
    float v = valueOf(f.value[4]);
    const int n = t.count();
    for (int i = 1; i <= n; ++i) {
        music::Item& item = t.row(i);
        // Each item is judged before its own change, so setting a parameter that the query tests
        // does not affect its selection.
        if (!q.selects(item)) continue;
        if (f.change) {
            if (newText)
                item.text = f.value[4];
            else if (k > 0)
                item.par[static_cast<std::size_t>(k)] = v;
            ++c.fileChangeCount;
        }
        // Written after the change, so in Change mode the line shows the new values.
        report.push_back(itemLine(item, i));
    }
}

void GeneralEdit(EditPass& pass) {
    GeneralFields f = generalFields(pass.panel, pass.relations ? *pass.relations : GeneralRelations{});
    // The description belongs to the whole run, so later files add only their item lines.
    if (pass.fileIndex == 1)
        for (std::string& line : generalHeader(f)) pass.report.push_back(std::move(line));
    generalEdit(pass.table, f, pass.report, pass.counters);
}

}  // namespace kiv::editor
