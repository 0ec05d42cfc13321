/*
 * Builds the music codec variant once, on the first call, by taking the shared tool variant and
 * replacing a few reader fields; later calls return the same object.
 */
#include "kivproof_rows.h"

#include "common/tools/tool_music_rows.h"

namespace kivproof {

const kiv::music::MusicVariant& kivProofMusic() {
    static const kiv::music::MusicVariant row = [] {
        kiv::music::MusicVariant v = kiv::tools::toolMusic();
        v.reader.walk.paramsKept = 21;
        // Static, so the text outlives the lambda.
        static const std::string structuralError = "{path}\r\n" + std::string(kiv::tools::kToolStructuralError);
        v.reader.structuralError = {structuralError, kiv::music::kInformation};
        v.reader.inchesText = "Inches";
        v.reader.metricText = "Metric";
        return v;
    }();
    return row;
}

}  // namespace kivproof
