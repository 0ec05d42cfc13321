/*
 * Replaces text in one text item at a time, driven by options read once from the panel. An item
 * first has to pass the font and size filters; then its whole text is swapped, or the search
 * string is looked up in its visible text, with the two special searches working out their own
 * replacement. The Verify question comes before the item is changed, so No and Cancel leave it as
 * it was. The body is then rebuilt behind its font prefix, and each replacement raises the run's
 * and the file's counters together.
 */
#include "search_replace.h"

#include "common/music/font_prefix.h"
#include "common/strings.h"
#include "common/vb_numbers.h"

#include <cmath>

namespace kiv::editor {
namespace {

using platform::Answer;
constexpr std::string_view kBarre = "$barre$";
constexpr std::string_view kCyrillic = "$cyrillic$";

// At least two characters are needed, or a lone quote mark would count as both its own beginning
// and end.
bool delimited(std::string_view t) {
    return t.size() >= 2 && (t.front() == '"' || t.front() == '\'') && t.back() == t.front();
}

bool passesFilters(const music::Item& item, const SearchOptions& o) {
    if (o.fontFilter && !music::beginsWithFont(item.text, o.font)) return false;
    if (o.sizeFilter) {
        // The hundreds of a size are taken off (101 is size 1); a value that is no number matches nothing.
        float size = item.par[6];
        // 250 becomes 50 and 100 becomes 0; a size below 100 is compared as it stands.
        if (size >= 100) size = std::fmod(size, 100.0f);
        // The comparison is negated on purpose: with a NaN it is false, so the item is refused.
        // For size 1 and margin 0.01, 1.005 passes and 1.02 does not.
        if (!(std::fabs(size - o.size) <= o.margin)) return false;
    }
    return true;
}

void counted(RunCounters& c) {
    ++c.editCount;
    ++c.fileChangeCount;
}

// The replacement in the body: each occurrence of s left to right, the search
// going on after the inserted replacement; an empty r cuts s out until none is left.
std::string replaced(std::string body, const std::string& s, const std::string& r, bool wholeWord, RunCounters& c) {
    // The search starts again at the front after each cut, so an occurrence formed by the cut goes
    // too: "ab" taken out of "aabb" leaves "ab", then nothing. s must not be empty, or the loop
    // would not end.
    if (r.empty()) {
        for (std::size_t at = body.find(s); at != std::string::npos; at = body.find(s)) {
            body.erase(at, s.size());
            counted(c);
        }
        return body;
    }
    std::size_t at = body.find(s);
    while (at != std::string::npos) {
        std::size_t after = at + s.size();
        // Both neighbours must be delimiters or the ends of the body: "Allegro" is a word in
        // "Allegro molto" but not in "Allegro2".
        bool word =
            (at == 0 || isTextDelimiter(body[at - 1])) && (after >= body.size() || isTextDelimiter(body[after]));
        if (wholeWord && !word) {
            at = body.find(s, after);
            continue;
        }
        body.replace(at, s.size(), r);
        counted(c);
        // Going on behind the inserted text lets r contain s: "a" replaced by "aa" ends instead of
        // finding its own result again.
        at = body.find(s, at + r.size());
    }
    return body;
}

}  // namespace

bool isTextDelimiter(char c) { return !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')); }

std::string undelimited(std::string_view t) { return std::string(delimited(t) ? t.substr(1, t.size() - 2) : t); }

// n must not be negative, as its last digit indexes the table: 14 gives "X" and "IV". 20 would
// give only "X", which is why the caller writes "XX" itself.
std::string romanNumeral(int n) {
    static constexpr std::string_view units[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    std::string r = n >= 10 ? "X" : "";
    r += units[n % 10];
    return r;
}

SearchOptions searchOptions(forms::Form& f) {
    auto set = [&f](const char* c) { return f[c].value() == 1; };
    SearchOptions o;
    o.active = set("optEditSearch");
    o.search = f["txtEditSearchString1"].text();
    o.replace = f["txtEditSearchString2"].text();
    o.includeFont = set("chkSearchReplaceIncludeFont");
    o.wholeWord = set("chkReplaceWholeWord");
    o.verify = set("chkEditVerify");
    o.fontFilter = set("chkEditSearchFont");
    o.font = f["txtEditSearchFont"].text();
    o.sizeFilter = set("chkEditSearchSize");
    o.size = static_cast<float>(vbVal(f["txtEditSearchSize"].text()));
    o.margin = static_cast<float>(vbVal(f["txtEditSearchMargin"].text()));
    return o;
}

ItemOutcome searchReplace(music::Item& item, int index, const SearchOptions& o, RunCounters& c, const PassDialogs& d,
                          std::optional<std::string>& replaceBox) {
    if (!o.active || !passesFilters(item, o)) return ItemOutcome::Go;
    // The text must be equal as a whole, prefix included, and it is swapped without a Verify
    // question.
    if (o.includeFont) {
        if (item.text != o.search) return ItemOutcome::Go;
        item.text = o.replace;
        counted(c);
        return ItemOutcome::Go;
    }
    std::string s = undelimited(o.search);
    std::string_view visible = music::visibleText(item.text);
    std::string proposed;
    float proposedSize = item.par[6];
    bool special = false;
    if (s == kBarre && visible.starts_with('C')) {
        std::string_view mark = visible.substr(1);
        // The mark is compared as text, so "C7" gives 7 and later "_24VII", while "C07" matches
        // nothing. Without a match n ends at 20, and C20 is assumed after a message.
        int n = 1;
        while (n <= 19 && mark != std::to_string(n)) ++n;
        bool known = n <= 19;
        if (!known) d.ask("Barre translation conflict. Assumed C20", platform::kInformation);
        s = known ? romanNumeral(n) : "XX";
        proposed = std::string("_24") + s;
        proposedSize = 0.75f;
        special = true;
    } else if (s == kCyrillic) {
        s = std::string(1, static_cast<char>(195));
        proposed = std::string("_55") + s;
        special = true;
    } else if (s.empty() || visible.find(s) == std::string_view::npos) {
        // An empty search string has to leave here: it would be found at every place and keep the
        // replacing loop running.
        return ItemOutcome::Go;
    }
    // A special search replaces its numeral or character by itself.
    std::string r0 = special ? s : o.replace;
    // Set before the question, so the box gets the numeral or character even when the answer is
    // No.
    if (special) replaceBox = s;
    if (o.verify) {
        std::string prompt{"Found string: "};
        prompt += s + kCrLf + "in text string: " + (special ? proposed : item.text) + kCrLf +
                  "in file: " + d.currentFile + kCrLf + "replace by string: " + r0 + kCrLf +
                  "Item number:" + std::to_string(index) + kCrLf + kCrLf +
                  "Replace? (Cancel will stop any further search/replace)";
        Answer a = d.ask(prompt, platform::kYesNoCancel + platform::kQuestion);
        if (a == Answer::Cancel) return ItemOutcome::Stop;
        if (a == Answer::No) return ItemOutcome::Go;
    }
    // The proposed text goes in first; the replacing below then exchanges the numeral for itself,
    // which changes nothing but counts the edit.
    if (special) {
        item.text = proposed;
        item.par[6] = proposedSize;
    }
    // The leading prefix takes no part: only the body is searched and rebuilt.
    music::PrefixedText parts = music::splitLeadingPrefix(item.text);
    std::string text(parts.prefix);
    text += replaced(std::string(parts.body), s, undelimited(r0), o.wholeWord, c);
    item.text = std::move(text);
    // "_05Allegro" with "Allegro" cut out leaves "_05", and the item is marked deleted. This adds
    // a second file change but no second edit.
    if (music::isPrefixAlone(item.text)) {
        item.par[1] = music::kDeletedCode;
        ++c.fileChangeCount;
    }
    return ItemOutcome::Go;
}

}  // namespace kiv::editor
