// The lyrics report of the extraction run: every lyric line of the last
// analysis with its file, staff, system and refrain, in system or refrain
// order, optionally only the chosen refrains, its SCORE character codes
// translated; plain, or commented for post-processing.
#pragma once

#include "analysis_report.h"

#include <string>
#include <vector>

namespace kivxlyr {

struct ExtractionSettings {
    std::string versionText;
    std::string dateTime;         // "mm-dd-yyyy - hh:mm:ss"
    std::string currentFile;      // the first selected file
    std::string includeRefrains;  // the refrain field's text
    std::vector<int> refrains;    // the refrain list; empty: all
    bool byRefrain = false;
    bool commented = false;
    std::string lyricsSize, lyricsFont, fontName;
    std::vector<std::string> files;  // the selection
};

// editRefrains: the report's lines to `out`. The lyric lines are put in refrain order
// (when asked) and their texts translated in place, as the run leaves them.
void editRefrains(Analysis& analysis, const ExtractionSettings& settings, const LineSink& out);
// The same, its lines kept.
std::vector<std::string> editRefrains(Analysis& analysis, const ExtractionSettings& settings);

}  // namespace kivxlyr
