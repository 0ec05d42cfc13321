// Whether bytes are a well-formed partwise MusicXML document, by the XML
// library: no external DTD or entity is loaded and nothing is fetched.
#pragma once

#include <string>
#include <string_view>

namespace kivmsp {

// Empty when the document is well-formed and its root is <score-partwise>;
// otherwise what is wrong, with its line ("line 12: Opening and ending tag mismatch").
std::string musicXmlProblem(std::string_view bytes);

}  // namespace kivmsp
