// Cyrillic text as SCORE stores it in the TimeScore fonts: the Cyrillic search
// string (Windows-1251 codes) rewritten in SCORE's letters and text codes, and
// the test that tells which stored texts are set in a TimeScore font.
#pragma once

#include "common/score_files/font_metrics.h"

#include <string>
#include <string_view>

namespace kivfind {

// The characters that follow "!" or "?" in a two-character SCORE text code.
bool IsDiadExclamation(char c);
bool IsDiadQuestionmark(char c);

std::string translateInputToScore(std::string_view text);

// Whether the text holds a font prefix _nn whose font's name contains "TimeScore".
bool isTimeScore(std::string_view text, const kiv::score_files::FontNameTable& fonts);

}  // namespace kivfind
