#include "common/tools/tool_music_rows.h"

namespace kiv::tools {

using music::kCritical;
using music::kInformation;
using music::MusicVariant;

MusicVariant toolMusic() {
    MusicVariant v = music::switchboardMusic();
    // Only a code of exactly 11, 15 or 16 carries text; a fractional code is an ordinary item.
    v.reader.walk.text.byWholePart = false;
    v.reader.filesTmp = music::FilesTmpRule::Never;
    v.reader.fractionalCode = {};
    // A page that goes on past the end its word count names was not read whole:
    // a structural error, told with the tool's own message.
    v.reader.walk.bytesPastEndAreError = true;
    v.writer.filesTmp = music::FilesTmpRule::Never;
    v.writer.encode.setPar12 = false;
    v.writer.trailer = {.keepCreator = true, .keepUnits = true};
    v.writer.readOnly = {};
    v.writer.openFailed = {"Open of output MUS file failed. Hit OK to terminate.", kCritical};
    return v;
}

MusicVariant rewritingInPlace() {
    MusicVariant v = toolMusic();
    v.reader.walk.extraParamsAreError = true;
    v.reader = music::readingForRewrite(v.reader);
    return v;
}

platform::Message toolReadOnly() { return {"Attempt to rewrite Read-only file\r\n{path}\r\nRun canceled", kCritical}; }
platform::Message zeroItem() { return {"Zero item..", kInformation}; }

}  // namespace kiv::tools
