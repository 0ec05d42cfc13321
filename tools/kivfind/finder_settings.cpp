/*
 * Fills a FinderSettings from two key=value files, comparing each key together with its equals
 * sign and letting a repeated key overwrite the earlier value.
 */
#include "finder_settings.h"

#include "common/file_paths.h"
#include "common/settings/key_value_reader.h"
#include "common/strings.h"
#include "common/vb_numbers.h"

namespace kivfind {
namespace settings = kiv::settings;

namespace {

// A font number: the leading number rounded half to even; one beyond 16 bits reads as 0.
std::int16_t fontNumber(const std::string& value) {
    // For example 2.5 gives 2, while 99999 has no 16-bit value, so value_or turns it into 0.
    return kiv::vbCInt(kiv::vbVal(value, kiv::ValRule::SettingsValue)).value_or(0);
}

}  // namespace

// The entries are used unchecked, because a file that cannot be opened has already ended the
// program.
void loadINI(std::string_view controlIniPath, FinderSettings& s) {
    auto failure = settings::failedOpen("Failed to open file: {path}");
    auto entries = settings::readKeyValueFile(controlIniPath, settings::kExactKeyRules, failure);
    for (const settings::KeyValueLine& e : *entries)
        if (e.key == "libPath=") s.libraryFolder = e.value;
}

// A key the file lacks leaves its field as the caller passed it. Sizes skip fontNumber and keep
// their fraction, so 201.1 stays 201.1.
void loadGlobals(std::string_view projectOptionsPath, FinderSettings& s) {
    auto failure = settings::failedOpen("Failed to open {path} for input");
    auto entries = settings::readKeyValueFile(projectOptionsPath, settings::kExactKeyRules, failure);
    for (const settings::KeyValueLine& e : *entries) {
        if (e.key == "PageNumberFont=")
            s.pageNumberFont = fontNumber(e.value);
        else if (e.key == "BarNumberFont=")
            s.barNumberFont = fontNumber(e.value);
        else if (e.key == "PageNumberSize=")
            s.pageNumberSize = static_cast<float>(kiv::vbVal(e.value, kiv::ValRule::SettingsValue));
        else if (e.key == "BarNumberSize=")
            s.barNumberSize = static_cast<float>(kiv::vbVal(e.value, kiv::ValRule::SettingsValue));
        else if (e.key == "FontPreference=")
            s.fontPreference = e.value;
    }
}

}  // namespace kivfind
