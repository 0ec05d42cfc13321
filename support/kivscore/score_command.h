// The command text of KivScore, taken upper-cased as a whole:
//   <file>,<originating type>,<originating file>[FORCEDOSVERSION=YES]
// The file may hold commas: the text splits at its last two. Callers send
// "<short path>,," or ".,," (no file: SCORE opens in its folder), both also with
// FORCEDOSVERSION=YES, which forces SCORE itself over the ScoreEngine.
#pragma once

#include <string>
#include <string_view>

namespace kivscore {

inline constexpr std::string_view kForceDosMarker = "FORCEDOSVERSION=YES";

struct ScoreCommand {
    std::string text;  // upper-cased, the marker cut off
    bool forceDos = false;
    std::string file;
    std::string originatingType;
    std::string originatingFile;
    // An empty text, or a file with both or neither of the originating pair.
    bool valid() const;
};

// The marker counts, and is cut off, only where the text ends with it.
ScoreCommand parseScoreCommand(std::string_view commandText);

}  // namespace kivscore
