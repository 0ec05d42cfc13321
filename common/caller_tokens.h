// The caller tokens: fixed texts that the switchboard puts on the command line
// of some programs, and that those programs compare with their command text
// before they run. One token per family of programs; both sides use these
// constants. They only tell that the switchboard started the program: they are
// no secret and no access control.
#pragma once

#include <string_view>

namespace kiv::tokens {

// KIVRIP.EXE, KIVVERT.EXE, KIVPROOF.EXE and the companions KIVTHEMA.EXE,
// KIVSPLI6.EXE, KIVFRENCH.EXE, KIVSPLIP.EXE: program, one blank, the token.
inline constexpr std::string_view kToolCaller = "CALLER=KIVTOOLS";

// KIVCMPPS.EXE, KIVEPSFX.EXE, KIVLEDGER.EXE, KIVSEPS4ID.EXE: the token is the whole argument.
inline constexpr std::string_view kEpsToolCaller = "CALLER=KIVEPSTOOLS";

// KIVSYSTEMRIP.EXE (the whole argument); the companions KIVFONTC.EXE and
// KIVPLAY.EXE get a comma after it.
inline constexpr std::string_view kSystemMoverCaller = "CALLER=KIVSYSTEMMOVER";

// KIVSYSTEM.EXE: the token followed by kSystemNormaliserMain, the request for its panel.
inline constexpr std::string_view kSystemNormaliserCaller = "CALLER=KIVSYSTEMFORMAT";
inline constexpr std::string_view kSystemNormaliserMain = ",FUNCTION=MAIN";

// KIVSPPHY.EXE, started by the part-extraction panel: the token is the whole
// argument, compared upper-cased.
inline constexpr std::string_view kPartExtractionCaller = "CALLER=KIVSPLIT";

// KIVMULTISTAFFPART.EXE, started by the SCORE-to-MusicXML companion KivScore2XML:
// its command text begins with the token, comma included.
inline constexpr std::string_view kScoreToXmlCaller = "CALLER=KIVSCORE2XML,";

}  // namespace kiv::tokens
