// SCORE's work file FILES.TMP holds items without a WordCount; which paths name it.
#pragma once

#include "common/strings.h"

#include <string_view>

namespace kiv::music {

enum class FilesTmpRule { Never, ExactCase, AnyCase };

// The full name ends in "\FILES.TMP" (in the case the rule asks for).
inline bool namesFilesTmp(std::string_view path, FilesTmpRule rule) {
    constexpr std::string_view kName = "\\FILES.TMP";
    if (rule == FilesTmpRule::Never || path.size() < kName.size()) return false;
    std::string_view tail = path.substr(path.size() - kName.size());
    return rule == FilesTmpRule::ExactCase ? tail == kName : upperCase(tail) == kName;
}

}  // namespace kiv::music
