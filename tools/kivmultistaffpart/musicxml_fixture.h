// Small MusicXML texts for the tests, written as the SCORE-to-MusicXML companion
// lays them out: each leading "." of a line given here stands for one TAB.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kivmsp::fixture {

// The lines of a dotted text ("..<x>" is two TABs and "<x>"), without line ends.
inline std::vector<std::string> dotted(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        std::size_t dots = line.find_first_not_of('.');
        if (dots == std::string_view::npos) dots = line.size();
        lines.push_back(std::string(dots, '\t') + std::string(line.substr(dots)));
        start = end + 1;
    }
    return lines;
}

// The same as a file: every line followed by CR LF.
inline std::string file(std::string_view text) {
    std::string bytes;
    for (const std::string& line : dotted(text)) bytes += line + "\r\n";
    return bytes;
}

// A note of a part, with its duration and voice; a chord note carries <chord/>.
inline std::string note(const char* step, int octave, int duration, int voice, bool chord = false) {
    std::string s = "...<note>\n";
    if (chord) s += "....<chord/>\n";
    s += "....<pitch>\n.....<step>" + std::string(step) + "</step>\n.....<octave>" + std::to_string(octave) +
         "</octave>\n....</pitch>\n....<duration>" + std::to_string(duration) + "</duration>\n....<voice>" +
         std::to_string(voice) + "</voice>\n...</note>\n";
    return s;
}

inline std::string backup(int duration) {
    return "...<backup>\n....<duration>" + std::to_string(duration) + "</duration>\n...</backup>\n";
}

// The first measure's attributes: divisions 4, no key, 4/4, and the clef.
inline std::string attributes(const char* sign, int line) {
    return "...<attributes>\n....<divisions>4</divisions>\n....<key>\n.....<fifths>0</fifths>\n....</key>\n"
           "....<time>\n.....<beats>4</beats>\n.....<beat-type>4</beat-type>\n....</time>\n....<clef>\n"
           ".....<sign>" +
           std::string(sign) + "</sign>\n.....<line>" + std::to_string(line) +
           "</line>\n....</clef>\n...</attributes>\n";
}

inline std::string measure(int number, const std::string& body) {
    return "..<measure number=\"" + std::to_string(number) + "\">\n" + body + "..</measure>\n";
}

inline std::string part(int n, const std::string& measures) {
    return ".<part id=\"P" + std::to_string(n) + "\">\n" + measures + ".</part>\n";
}

inline std::string scorePart(int n, const char* name) {
    return "..<score-part id=\"P" + std::to_string(n) + "\">\n...<part-name>" + std::string(name) +
           "</part-name>\n..</score-part>\n";
}

inline const char* kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
    "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 3.0 Partwise//EN\" "
    "\"http://www.musicxml.org/dtds/partwise.dtd\">\n"
    "<score-partwise version=\"3.0\">\n";

inline std::string score(const std::string& partList, const std::string& parts) {
    return std::string(kHead) + ".<part-list>\n" + partList + ".</part-list>\n" + parts + "</score-partwise>";
}

// A piano in two parts: P1 the right hand (two voices in measure 2), P2 the
// left hand (a chord in measure 1, a direction in measure 2).
inline std::string piano() {
    std::string right =
        part(1, measure(1, attributes("G", 2) + note("C", 5, 16, 1)) +
                    measure(2, note("D", 5, 8, 1) + note("E", 5, 8, 1) + backup(16) + note("G", 4, 16, 2)));
    std::string left = part(2, measure(1, attributes("F", 4) + note("C", 3, 16, 1) + note("E", 3, 16, 1, true)) +
                                   measure(2,
                                           "...<direction>\n....<direction-type>\n.....<words>dolce</words>\n"
                                           "....</direction-type>\n...</direction>\n" +
                                               note("C", 3, 16, 1)));
    return score(scorePart(1, "Piano") + scorePart(2, "Piano"), right + left);
}

}  // namespace kivmsp::fixture
