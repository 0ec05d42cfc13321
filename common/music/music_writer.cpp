/*
 * Turns an item table into the bytes of a music file and puts them in place of the target, or ends
 * the program with one of the row's messages. The encoding is done in memory first, so a refused
 * table is known before the target is looked at.
 */
#include "common/music/music_writer.h"

#include "common/music/variants.h"
#include "platform/files.h"

#include <string>

namespace kiv::music {

TrailerValues trailerValues(const TrailerPolicy& policy, const TrailerInfo& source) {
    return {policy.keepCreator ? source.creator : 0, policy.keepUnits && source.metric()};
}

WriteOutcome writeFile(std::string_view path, ItemTable& table, const TrailerInfo& source, const MusicVariant& row) {
    const WriterOptions& options = row.writer;
    if (table.count() == 0) return {};
    std::string target(path);
    // A FILES.TMP is written as it is read, without a WordCount.
    EncodeOptions encode = options.encode;
    // Set on a copy: the row is const and shared, while this flag depends on the target's name.
    encode.headerless = namesFilesTmp(target, options.filesTmp);
    EncodeResult encoded = encodeMusic(table.rows(), trailerValues(options.trailer, source), row.reader.walk, encode);
    platform::MessageFields fields{
        {"path", target}, {"item", std::to_string(encoded.refusedRow)}, {"value", singleText(encoded.refusedCode)}};
    // showAndEnd does not return, so the refusal cases need no break and a refused table cannot
    // reach the replace below.
    switch (encoded.refusal) {
        case EncodeRefusal::None: break;
        case EncodeRefusal::ZeroCode: showAndEnd(options.zeroItem, fields);
        case EncodeRefusal::InvalidCode: showAndEnd(options.invalidCode, fields);
        case EncodeRefusal::TooManyWords: showAndEnd(options.tooManyWords, fields);
    }
    if (platform::fileExists(target) && platform::isReadOnly(target))
        showAndEnd(options.readOnly.text.empty() ? options.openFailed : options.readOnly, fields);
    if (!platform::replaceFile(target, encoded.bytes, options.atLink)) showAndEnd(options.openFailed, fields);
    return {true, encoded.itemsWritten, encoded.wordCount, encoded.offStaffRows};
}

}  // namespace kiv::music
