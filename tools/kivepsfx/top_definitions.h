// The top-level definitions of a PostScript program: "/name value def" outside
// any procedure, array or dictionary, with the names its value uses, and the
// line that undid it where one did (the "end" of a "begin" it was made under, or
// the "restore" of a "save"). A rewrite that moves code earlier asks here
// whether what the code runs is defined there: a name merely mentioned
// ("/acc where { pop } if") defines nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kivepsfx {

struct Definition {
    std::int32_t line = 0;          // the line of its "def"
    std::vector<std::string> uses;  // the executable names of its value
    std::int32_t undoneAt = 0;      // the line of the "end" or "restore" that undid it; 0: it stands
};

class TopDefinitions {
public:
    // Reads the next line of the program (numbered from 1 by the caller).
    void line(std::string_view text, std::int32_t number);
    // The first definition of the name; null when the program has none.
    const Definition* first(std::string_view name) const;

private:
    enum class Kind { Literal, Name, Value };
    struct Element {
        Kind kind;
        std::string name;               // a literal's or a name's text
        std::vector<std::string> uses;  // a procedure's or an array's names
    };

    void word(std::string_view text);
    void open();
    void close();
    void push(Element e);
    void define(std::int32_t number);
    // "begin" and "save" open a scope; "end" closes the innermost dictionary's,
    // "restore" every scope down to its "save": their definitions are undone.
    void scopeWord(std::string_view name);
    void undo(std::size_t scopes);

    std::unordered_map<std::string, Definition> definitions_;
    struct Scope {
        bool save = false;
        std::vector<std::string> names;  // defined under it
    };
    std::vector<Scope> scopes_;
    std::vector<Element> recent_;  // the last elements at the top level
    std::vector<std::string> groupUses_;
    int depth_ = 0;        // procedures, arrays and dictionaries open
    int stringDepth_ = 0;  // parentheses open in a string
    bool hex_ = false;     // in a <hex> string
    std::int32_t number_ = 0;
};

}  // namespace kivepsfx
