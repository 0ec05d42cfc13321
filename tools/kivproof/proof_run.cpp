#include "proof_run.h"

#include "kivproof_rows.h"
#include "proof_format.h"

#include "common/date_time_text.h"
#include "common/music/music_reader.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"

#include <algorithm>
#include <optional>

namespace kivproof {

ProofFile readProofFile(const std::string& path) {
    kiv::music::ItemTable table(kivProofMusic().reader.itemLimit);
    return readProofFile(path, table);
}

ProofFile readProofFile(const std::string& path, kiv::music::ItemTable& table) {
    ProofFile file;
    file.path = path;
    kiv::music::MusicReader reader(kivProofMusic().reader);
    file.whole = kiv::music::loadMusFile(reader, path, table) == kiv::music::ReadStatus::End;
    file.items.swap(table.rows());
    int number = 0;
    for (kiv::music::Item& item : file.items) item.par[21] = static_cast<float>(++number);
    file.creator = reader.creatorNumber();
    file.units = reader.unitsText();
    // One look at the file gives its time and size; what is no regular file is asked as before.
    if (auto facts = kiv::platform::fileFacts(path)) {
        kiv::platform::LocalDateTime moment = kiv::platform::localDateTime(facts->modified);
        file.stamp = kiv::dateText(moment) + " " + kiv::timeText(moment);
        file.modified = facts->modified;
        file.size = facts->size;
    } else {
        file.stamp = kiv::fileDateTimeText(path);
        file.modified = kiv::platform::modifiedTime(path).value_or(0);
        file.size = kiv::platform::fileSize(path).value_or(0);
    }
    return file;
}

bool verifyReport(const Selections& selections, const ProofSettings& settings, std::string_view versionText,
                  kiv::platform::ReplacingFile& report) {
    const auto& primary = selections.primary;
    const auto& secondary = selections.secondary;
    for (std::size_t k = 0; k < primary.size() && k < secondary.size(); ++k)
        if (primary[k] == secondary[k]) {
            kiv::platform::msgBox("Filenames in both selections are identical. Verify terminated.",
                                  kiv::platform::Icon::Information);
            return false;
        }
    // The report is written as it grows; the lines of one pair at a time are kept as lines.
    std::vector<std::string> lines;
    auto flush = [&] {
        for (const std::string& line : lines) report.writeLine(line);
        lines.clear();
    };
    auto moment = kiv::platform::now();
    lines.push_back("KivProof - " + std::string(versionText) + " - " + kiv::dateText(moment) + " - " +
                    kiv::timeText(moment));
    lines.push_back(labelField("Number of files to compare ") + std::to_string(primary.size()));
    lines.push_back(std::string(selections.longestPrimary.size() + 31 + 3 + selections.longestSecondary.size(), '-'));
    std::size_t width = std::max<std::size_t>(20, selections.longestPrimary.size()) + 2;
    int total = 0;
    // The two tables' rows are reserved once and lent to each pair's files in turn.
    kiv::music::ItemTable firstTable(kivProofMusic().reader.itemLimit), secondTable(firstTable.limit());
    for (std::size_t k = 0; k < primary.size() && k < secondary.size(); ++k) {
        ProofFile second = readProofFile(secondary[k], secondTable);
        ProofFile first = readProofFile(primary[k], firstTable);
        // A page not read whole is not compared from its first part: the report says so, and counts it.
        if (!first.whole || !second.whole) {
            for (const ProofFile* file : {&first, &second})
                if (!file->whole) lines.push_back("Structural error in MUS file, not compared: " + file->path);
            ++total;
        } else {
            total += comparePair(static_cast<int>(k + 1), first, second, width, settings, lines);
        }
        firstTable.rows().swap(first.items);
        secondTable.rows().swap(second.items);
        flush();
    }
    lines.push_back(labelField("Differences in run ") + std::to_string(total));
    flush();
    return true;
}

}  // namespace kivproof
