// The key=value reader behind every settings file of the suite (KIVCNTRL.INI,
// KIVPROJ.PRO, program profiles). The programs differ only in which lines they
// skip, how they compare keys and how they take values; each reader is a row.
#pragma once

#include "platform/dialogs.h"
#include "platform/message.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::settings {

enum class KeyCase {
    Upper,  // the key text is upper-cased and compared with upper-cased spellings
    Exact,  // the key text is compared exactly with the writer's spelling
};

struct KeyValueRules {
    bool skipEmpty = true;
    std::string_view skipFirst = "[* ";  // a line whose first character is one of these is skipped
    KeyCase keyCase = KeyCase::Upper;
    bool keyIncludesEquals = false;  // the key is the text up to and including the first "="
    bool upperCaseValue = false;
    std::size_t valueMaxLength = std::string::npos;
};

// The switchboard's KIVCNTRL.INI reader, and the tools' readScorePath.
inline constexpr KeyValueRules kControlIniRules{};
// clang-format off
// The project options readers: empty, "*" and blank-led lines skipped, keys upper-cased.
inline constexpr KeyValueRules kProjectOptionsRules{.skipFirst = "* "};
// Readers that compare "Key=" exactly and skip only "*" lines (KivAd's loadINI,
// the SCORE starter, the finder and the EPS tools).
inline constexpr KeyValueRules kExactKeyRules{.skipFirst = "*", .keyCase = KeyCase::Exact,
                                              .keyIncludesEquals = true};
// The tools' getMasterProfile: keys and values upper-cased, values cut to 99 characters.
inline constexpr KeyValueRules kMasterProfileRules{.skipFirst = "*", .upperCaseValue = true,
                                                   .valueMaxLength = 99};
// clang-format on

struct KeyValueLine {
    std::string key;    // as the rules form it
    std::string value;  // the text after the first "=" (neither trimmed nor changed, unless the rules say)
    std::string line;   // the whole line, for a message that names it
};

// The entries of a file's lines, in file order. A line that is not skipped by
// its first character but holds no "=" goes to `invalidLine` when given.
std::vector<KeyValueLine> parseKeyValueLines(const std::vector<std::string>& lines, const KeyValueRules& rules,
                                             const std::function<void(const std::string&)>& invalidLine = {});

// Whether an entry's key is the key written as `spelling` ("libPath").
bool keyMatches(const KeyValueRules& rules, std::string_view key, std::string_view spelling);

// The last value of a key among the entries (a later line wins).
std::optional<std::string> lastValue(const std::vector<KeyValueLine>& entries, const KeyValueRules& rules,
                                     std::string_view spelling);

// The message a reader shows when its file cannot be opened (field {path}): the
// program then ends with status 1, whatever the box.
constexpr platform::Message failedOpen(std::string_view text, int style = platform::kCritical) {
    return {text, style, platform::Ending::Failed};
}

// The entries of a settings file; when it cannot be read, the failure message
// is shown and the program ends as the message says (nullopt comes back from a
// message that lets it go on).
std::optional<std::vector<KeyValueLine>> readKeyValueFile(std::string_view path, const KeyValueRules& rules,
                                                          const platform::Message& failure);

}  // namespace kiv::settings
