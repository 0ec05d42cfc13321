// KivXlyr's profile KIVXLYR.PRO (the panel's choices, kept between runs) and
// the refrain filter's text.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kivxlyr {

struct XlyrProfile {
    long timesExecuted = 0;
    std::string maxSyllable = "20";
    int spaceAnalyze = 0;
    int copyNoLyrics = 0;
    std::string copyFolder = "C:\\SCORE";
    int overwrite = 0;
    bool sortBySystem = true;
    std::string includeRefrains = "ALL";
    int commentedReport = 0;
};

// The profile's lines, header dated with `dateTime` ("mm-dd-yyyy - hh:mm:ss").
std::vector<std::string> profileLines(const XlyrProfile& p, const std::string& versionText,
                                      const std::string& dateTime);
// initProfile's two lines.
std::vector<std::string> initialProfileLines(const std::string& dateTime);
// readProfile over the file's lines: values of the wrong kind are ignored; the
// times executed come back counted on by one.
void readProfileLines(const std::vector<std::string>& lines, XlyrProfile& p);

// checkRefrains: the numbers of the text ("1, 3,12"); nullopt with what was read
// before an invalid character in `partial`.
struct RefrainCheck {
    bool ok = true;
    std::vector<int> refrains;
};
RefrainCheck checkRefrains(const std::string& text);

}  // namespace kivxlyr
