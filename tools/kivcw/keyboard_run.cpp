#include "keyboard_run.h"

#include "kiv_file.h"
#include "voice_conversion.h"

#include "common/date_time_text.h"
#include "common/settings/key_value_reader.h"
#include "common/strings.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/run_inputs.h"
#include "platform/text_lines.h"

#include <algorithm>
#include <optional>

namespace kivcw {
namespace {

using kiv::platform::Icon;

constexpr const char* kListing = "KIVC.PRN";

void critical(const std::string& message) { kiv::platform::msgBox(message, Icon::Critical); }
using kiv::platform::inform;

// A base name that stays a file name in the SCORE folder: what the middle may
// hold besides letters and digits is limited to "_" and "-".
bool plainBaseName(const std::string& name) {
    if (name.empty() || name.size() > 8) return false;
    if (name.front() < 'A' || name.front() > 'Z') return false;
    if (name.back() < '0' || name.back() > '9') return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'; });
}

// An output that a replace can take: no folder and no read-only file stand in its place.
bool replaceable(const std::string& path) {
    namespace platform = kiv::platform;
    return !platform::folderExists(path) && !(platform::fileExists(path) && platform::isReadOnly(path));
}

// Both outputs get the bytes, each replaced whole; when the second cannot be
// replaced the first is given back its earlier bytes, so the two stay twins.
// Gives the output that failed, or an empty text.
std::string replaceTwins(const std::string& first, const std::string& second, const std::string& bytes) {
    namespace platform = kiv::platform;
    std::optional<std::string> earlier = platform::readFile(first);
    if (!platform::replaceFile(first, bytes)) return first;
    if (platform::replaceFile(second, bytes)) return {};
    if (earlier)
        platform::replaceFile(first, *earlier);
    else
        platform::removeFile(first);
    return second;
}

std::string nowText(const char* between) {
    auto moment = kiv::platform::now();
    return kiv::dateText(moment) + between + kiv::timeText(moment);
}

}  // namespace

ScoreFolder scoreFolderOf(const std::vector<std::string>& lines) {
    // "ScorePath=" exactly as the switchboard writes it; the last line counts.
    using kiv::settings::kExactKeyRules;
    std::string path = lastValue(parseKeyValueLines(lines, kExactKeyRules), kExactKeyRules, "ScorePath").value_or("");
    if (path.empty()) return {{}, "Cannot link Score - KIVCNTRL.INI has no path definition"};
    std::size_t cut = path.rfind('\\');
    if (cut == std::string::npos) return {{}, "Cannot link Score - KIVCNTRL.INI has path without \\"};
    return {path.substr(0, cut + 1), {}};
}

BaseName baseNameOf(const std::vector<std::string>& lines) {
    BaseName result;
    for (const std::string& line : lines) {
        if (!line.empty() && line[0] == '*') continue;
        if (++result.counted == 1) result.name = kiv::upperCase(line);
    }
    result.refused = result.counted > 0 && !plainBaseName(result.name);
    return result;
}

char stmOption(const std::vector<std::string>& lines) {
    // Every line counts; "STM=" in any case.
    constexpr kiv::settings::KeyValueRules rules{.skipFirst = "", .keyIncludesEquals = true};
    auto value = lastValue(parseKeyValueLines(lines, rules), rules, "STM");
    if (!value) return 'N';
    return value->empty() ? ' ' : kiv::upperCase(value->substr(0, 1))[0];
}

void runKeyboardConverter() {
    kiv::platform::setApplicationTitle("KivCW");
    kiv::platform::writeLines(kListing, {"KIVC - Kiv converter", nowText("   ")});

    auto control = kiv::platform::readLines("KIVCNTRL.INI");
    if (!control) return critical("Cannot link ScoreEngine - KIVCNTRL.INI not located");
    ScoreFolder score = scoreFolderOf(*control);
    if (!score.refusal.empty()) return critical(score.refusal);
    const std::string& folder = score.folder;

    auto options = kiv::platform::readLines(folder + "KIVINPUT.INI");
    if (!options) return critical("Failed to open KIVINPUT.INI for input: " + folder);
    bool stm = stmOption(*options) == 'Y';

    auto par = kiv::platform::readLines(folder + "KIVINPUT.PAR");
    if (!par) return critical("Missing parameter file KIVINPUT.PAR. Program aborted");
    BaseName base = baseNameOf(*par);
    if (base.refused) return critical("Invalid filename in Parameter file KIVINPUT.PAR. Program aborted");
    if (base.counted != 1) inform("Only considered first filename in Parameter file");

    std::string inputName = base.name + ".KIV";
    auto file = kiv::platform::readFile(folder + inputName);
    if (!file) return critical("File " + inputName + " not existing. Program aborted");
    KivCheck check = readKivHeader(*file);
    if (!check.header) return critical(check.refusal);

    std::string outputName = base.name + ".SCO";
    const std::string outputs[] = {folder + outputName, folder + "Z"};
    // The earlier outputs stay as they are until this run has converted the whole file.
    for (const std::string& output : outputs)
        if (!replaceable(output)) return critical("Failed to create " + output + ". Program aborted");
    if (auto refusal = kiv::platform::outputsOverInputs({folder + inputName}, {outputs[0], outputs[1]}))
        return critical(*refusal);
    kiv::platform::appendLine(folder + "KIVLOG.LOG", nowText(" ") + " START KivC       " + outputName);

    Conversion conversion = convertKeyboardInput(*check.header, *file, base.name, nowText(" "), stm,
                                                 [](const std::string& text) { inform(text); });
    if (!conversion.ending.empty()) return critical(conversion.ending);
    std::string failed = replaceTwins(outputs[0], outputs[1], kiv::platform::joinLines(conversion.lines));
    if (!failed.empty()) return critical("Failed to write " + failed + ". Program aborted");
    kiv::platform::removeFile(kListing);
}

}  // namespace kivcw
