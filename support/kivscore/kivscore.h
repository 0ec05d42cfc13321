// KivScore's one form frmKivScore, never shown: its Load opens a music file in
// SCORE (or in the ScoreEngine) and waits until it is closed; every path ends
// the program.
#pragma once

#include <string>
#include <string_view>

namespace kivscore {

// Files whose name reaches this length go to SCORE through the work file.
inline constexpr std::size_t kLongName = 23;
inline constexpr std::string_view kWorkFileName = "CURRENT.MUS";

// The platform decision on the probe's answer: whether SCORE may run, and whether
// the file's first character is doubled (Windows 2000 below service pack 4).
struct PlatformDecision {
    bool qualified = false;
    bool doubleFirst = false;
};
PlatformDecision platformDecision(std::string_view osCode, std::string_view osText);

// A file whose first two characters are equal loses the first one: the caller's
// run service doubles it on Windows 2000.
std::string withoutDoubledFirst(std::string file);

void frmKivScore_Load();

}  // namespace kivscore
