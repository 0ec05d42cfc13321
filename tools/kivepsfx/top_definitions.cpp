/*
 * Reads PostScript just far enough to see what "def" defines at the top level, without running it.
 * line() cuts the text into words, strings and groups, and each top-level one becomes an Element
 * in the short list recent_. When "def" comes, define() looks back through that list for the value
 * and its key. Nesting, open strings, scopes and recent elements last from line to line, so a
 * program must be fed once, in order, to one object.
 */
#include "top_definitions.h"

#include <algorithm>
#include <array>

namespace kivepsfx {

namespace {

// Room for a key, its value and up to six shaping operators before the "def".
constexpr std::size_t kRecent = 8;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0'; }
bool isDelimiter(char c) { return std::string_view("()<>[]{}/%").find(c) != std::string_view::npos; }

// The word must not be empty. "-.5" is a number, while a lone "-" is a name.
bool isNumber(std::string_view word) {
    char c = word.front();
    if (c >= '0' && c <= '9') return true;
    return (c == '-' || c == '+' || c == '.') && word.find_first_of("0123456789") != std::string_view::npos;
}

// Operators that turn the value before them into the value that is defined:
// "/g /gsave load def", "/d 12 dict def", "/p { ... } bind def".
bool shapesValue(std::string_view name) {
    static constexpr std::array<std::string_view, 9> kShaping = {"load",  "dict",     "array", "string",     "cvx",
                                                                 "cvlit", "readonly", "bind",  "executeonly"};
    return std::find(kShaping.begin(), kShaping.end(), name) != kShaping.end();
}

}  // namespace

void TopDefinitions::line(std::string_view text, std::int32_t number) {
    number_ = number;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        // Strings are handled first, since "%", "{" and "}" are plain text inside them. A
        // backslash skips the next character, so "\)" closes nothing, and inner parentheses are
        // counted because PostScript lets them nest.
        if (stringDepth_ > 0) {
            if (c == '\\')
                ++i;
            else if (c == '(')
                ++stringDepth_;
            else if (c == ')' && --stringDepth_ == 0 && depth_ == 0)
                push({Kind::Value, {}, {}});
            ++i;
            continue;
        }
        if (hex_) {
            if (c == '>') {
                hex_ = false;
                if (depth_ == 0) push({Kind::Value, {}, {}});
            }
            ++i;
            continue;
        }
        if (isBlank(c)) {
            ++i;
            continue;
        }
        // Only the line ends here: a procedure that is open goes on with the next one.
        if (c == '%') return;  // a comment runs to the end of the line
        if (c == '(') {
            stringDepth_ = 1;
            ++i;
            continue;
        }
        // "<<" and ">>" enclose a dictionary, so they must be told apart before a single "<" is
        // taken for the start of a hex string.
        bool pair = i + 1 < text.size() && text[i + 1] == c;
        if (c == '{' || c == '[' || (c == '<' && pair)) {
            open();
            i += c == '<' ? 2 : 1;
            continue;
        }
        if (c == '}' || c == ']' || (c == '>' && pair)) {
            close();
            i += c == '>' ? 2 : 1;
            continue;
        }
        if (c == '<') {
            hex_ = true;
            ++i;
            continue;
        }
        // A slash ends the word before it and starts a new one: "0/aacute" gives "0" and
        // "/aacute".
        std::size_t start = i;
        if (c == '/') ++i;
        while (i < text.size() && !isBlank(text[i]) && !isDelimiter(text[i])) ++i;
        // Both characters stop the scan at once, so without this step the loop would never end.
        if (i == start) ++i;  // a lone ')' or '>': nothing to read
        word(text.substr(start, i - start));
    }
}

// An undone definition is still returned; the caller has to look at undoneAt. Later lines can
// still set that field.
const Definition* TopDefinitions::first(std::string_view name) const {
    auto found = definitions_.find(std::string(name));
    return found == definitions_.end() ? nullptr : &found->second;
}

void TopDefinitions::word(std::string_view text) {
    std::size_t slashes = text.find_first_not_of('/');
    if (slashes == std::string_view::npos) return;
    bool literal = slashes == 1;  // "//name" is a name evaluated at once: a use
    std::string_view name = text.substr(slashes);
    // Inside a group the names are only noted as uses. So a "def" there defines nothing, and a
    // "begin" or "end" there opens or closes no scope.
    if (depth_ > 0) {
        if (!literal && !isNumber(name)) groupUses_.emplace_back(name);
        return;
    }
    if (literal)
        push({Kind::Literal, std::string(name), {}});
    else if (isNumber(name))
        push({Kind::Value, {}, {}});
    else if (name == "def")
        define(number_);
    else {
        scopeWord(name);
        push({Kind::Name, std::string(name), {std::string(name)}});
    }
}

void TopDefinitions::scopeWord(std::string_view name) {
    if (name == "begin" || name == "save") {
        scopes_.push_back({name == "save", {}});
    } else if (name == "end") {
        // Where the innermost scope is a "save", an "end" undoes nothing.
        if (!scopes_.empty() && !scopes_.back().save) undo(1);
    } else if (name == "restore") {
        auto save = std::find_if(scopes_.rbegin(), scopes_.rend(), [](const Scope& s) { return s.save; });
        // The distance from the back plus one includes the "save" itself. With the scopes begin,
        // save, begin, the distance is 1, two scopes are undone and the first "begin" stays.
        if (save != scopes_.rend()) undo(static_cast<std::size_t>(save - scopes_.rbegin()) + 1);
    }
}

// The caller must not ask for more scopes than are open, as back() needs one.
void TopDefinitions::undo(std::size_t scopes) {
    for (; scopes > 0; --scopes) {
        for (const std::string& name : scopes_.back().names)
            if (auto d = definitions_.find(name); d != definitions_.end() && d->second.undoneAt == 0)
                d->second.undoneAt = number_;
        scopes_.pop_back();
    }
}

// Inner groups add to the list of the outermost, so its value ends up with the names of all
// levels.
void TopDefinitions::open() {
    if (depth_++ == 0) groupUses_.clear();
}

void TopDefinitions::close() {
    // A closing mark without an opening one is passed over, which keeps the depth from going below
    // zero.
    if (depth_ == 0) return;
    if (--depth_ == 0) push({Kind::Value, {}, std::move(groupUses_)});
}

void TopDefinitions::push(Element e) {
    if (recent_.size() == kRecent) recent_.erase(recent_.begin());
    recent_.push_back(std::move(e));
}

// The key of "def" is the literal before its value; the value is one element,
// or one shaped by the operators after it.
void TopDefinitions::define(std::int32_t number) {
    // The list is emptied even if nothing gets defined, so the next "def" cannot take its key or
    // value from before this one.
    std::vector<Element> recent = std::move(recent_);
    recent_.clear();
    std::size_t end = recent.size();
    bool loaded = false;
    // For "/g /gsave load def" the list is g, gsave, load. Stepping over "load" leaves end at 2:
    // the value is gsave and the key g.
    while (end > 0 && recent[end - 1].kind == Kind::Name && shapesValue(recent[end - 1].name)) {
        loaded = loaded || recent[end - 1].name == "load";
        --end;
    }
    if (end < 2 || recent[end - 2].kind != Kind::Literal) return;
    const Element& value = recent[end - 1];
    if (value.kind == Kind::Name) return;  // a computed value: not one this reading follows
    std::vector<std::string> uses = value.uses;
    // "load" fetches what the name stands for, so the value depends on it. In "/a /b def" the
    // value is the name itself and uses nothing.
    if (loaded && value.kind == Kind::Literal) uses.push_back(value.name);
    // A later definition of the same name changes nothing, and it is not listed in its scope
    // either; otherwise the end of that scope would mark the first one as undone.
    auto [at, made] = definitions_.try_emplace(recent[end - 2].name, Definition{number, std::move(uses)});
    if (made && !scopes_.empty()) scopes_.back().names.push_back(at->first);
}

}  // namespace kivepsfx
