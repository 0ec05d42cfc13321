/*
 * Keeps the texts of the bracket fields in a small Key=text file between openings and fills the
 * lyrics font fields from the project options. One table, kProfileFields, pairs each key with its
 * control and drives both directions, so what is saved is found again on loading. Loading writes a
 * missing file from the form first, which makes the form's initial texts the defaults. Texts pass
 * through unchanged, without any check that they are numbers.
 */
#include "editor_profile.h"

#include "editor_form.h"

#include "common/date_time_text.h"
#include "common/file_paths.h"
#include "common/settings/key_value_reader.h"
#include "common/settings/project_options.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"

namespace kiv::editor {
namespace {

// Empty lines and lines led by "*" or a blank are skipped; keys compared exactly.
constexpr settings::KeyValueRules kProfileRules{.skipFirst = "* ", .keyCase = settings::KeyCase::Exact};

std::string profilePath(std::string_view startFolder) { return inFolder(startFolder, kProfileName); }

using kiv::platform::fatal;

}  // namespace

std::vector<std::string> profileLines(std::string_view date, std::string_view time,
                                      const std::vector<std::string>& texts) {
    std::vector<std::string> lines{"* KivEdit profile created " + std::string(date) + " at " + std::string(time)};
    // The table decides the number and order of lines; if fewer texts are given, the remaining
    // keys get an empty value.
    for (std::size_t i = 0; i < kProfileFields.size(); ++i)
        lines.push_back(std::string(kProfileFields[i].key) + "=" + (i < texts.size() ? texts[i] : std::string()));
    return lines;
}

std::vector<std::pair<std::string, std::string>> profileSettings(const std::vector<std::string>& lines) {
    std::vector<std::pair<std::string, std::string>> out;
    // Unknown keys match no field and drop out. A key that occurs twice is returned twice, so when
    // the pairs are applied in order the later one wins.
    for (const settings::KeyValueLine& e : settings::parseKeyValueLines(lines, kProfileRules))
        for (const ProfileField& f : kProfileFields)
            if (e.key == f.key) out.emplace_back(std::string(f.control), e.value);
    return out;
}

void saveKivEditProfile(forms::Form& panel, std::string_view startFolder) {
    std::vector<std::string> texts;
    for (const ProfileField& f : kProfileFields) texts.push_back(panel[f.control].text());
    platform::LocalDateTime t = platform::now();
    if (!platform::writeLines(profilePath(startFolder), profileLines(dateText(t), timeText(t), texts)))
        fatal("Failed to create KivEdit profile");
}

void loadKivEditProfile(forms::Form& panel, std::string_view startFolder) {
    std::string path = profilePath(startFolder);
    // Must come before the read, which treats a file it cannot open as fatal; on a first opening
    // there would be nothing to read.
    if (!platform::fileExists(path)) saveKivEditProfile(panel, startFolder);
    auto lines = platform::readLines(path);
    if (!lines) fatal(path + " could not be opened for input");
    for (const auto& [control, text] : profileSettings(*lines)) panel[control].setText(text);
}

void readGlobalProfile(forms::Form& panel, std::string_view projectOptionsPath) {
    auto entries = settings::readKeyValueFile(projectOptionsPath, settings::kProjectOptionsRules,
                                              settings::kProjectOptionsOpenFailurePlain);
    // Without entries the two lyrics fields keep the texts they have.
    if (!entries) return;
    for (const settings::KeyValueLine& e : *entries) {
        if (e.key == "LYRICSFONT") panel["txtLJfont"].setText(e.value);
        if (e.key == "LYRICSSIZE") panel["txtLJsize"].setText(e.value);
    }
}

}  // namespace kiv::editor
