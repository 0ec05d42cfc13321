/*
 * Reads the headers of font and symbol library files and turns them into report lines, without
 * writing a file itself. One Run object works through the folders in a fixed order, and its
 * helpers append to the same summary, so the order of the calls is the order of the report. Each
 * section lists matching files, sorts them and then checks and prints each header. The PSC pass
 * has to precede the AFM pass, which looks up score numbers by the font names the first one
 * stored. Invalid files add to an error count that closes the summary.
 */
#include "library_inventory.h"

#include "common/file_paths.h"
#include "common/launch/run_and_wait.h"
#include "common/print_line.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/files.h"
#include "platform/text_lines.h"

#include <algorithm>
#include <cstdio>

namespace kivanli1 {
namespace {

using kiv::PrintLine;
using kiv::upperCase;

// PSC and FMT files must have exactly these lengths. The DRW value is the part of the header read:
// 22 bytes before the names plus ten slots of 24 give 262, which also covers the older layout,
// whose names end at 24 + 50 = 74.
constexpr std::size_t kPscLength = 694;
constexpr std::size_t kFmtLength = 708;
constexpr std::size_t kDrwHeader = 262;

// One listed file. The listing fills path and name, font files also get their number, and the
// reading pass sets fontName: trimmed for PSC and AFM, but the full 28 characters for FMT.
struct Entry {
    std::string path;
    std::string name;
    int fontNumber = 0;
    std::string fontName;  // PSC: trimmed, empty when invalid
};

// The number comes with a leading blank in the manner of Visual Basic's Str, so labels used with
// it end in a dot: ". . . ." and 4 give ". . . . 4".
std::string count(int n) { return kiv::vbStrWhole(n); }

std::string twoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n % 100);
    return text;
}

// Every ordinary file of the folder (path + "\"), in the order the folder
// lists them; no file here has an archive, hidden or system attribute to test,
// so only folders, hidden entries and what is not a regular file (a pipe
// would never end a read) are passed over.
template <typename Accept>
std::vector<Entry> listFiles(const std::string& folder, Accept accept) {
    std::vector<Entry> list;
    std::string base = kiv::withBackslash(folder);
    for (const auto& e : kiv::platform::listFolder(base)) {
        // The name test stands before fileExists(), so the disk is asked only about files that
        // match.
        if (e.isFolder || e.hidden || !accept(e.name) || !kiv::platform::fileExists(base + e.name)) continue;
        list.push_back({base + e.name, e.name, 0, {}});
    }
    return list;
}

// FMnn.PSC or FMnn.FMT: eight characters, two digits at 3 and 4.
bool fontFileName(const std::string& name, std::string_view suffix) {
    // The length is tested first, so the substr() calls after it stay in range. FM7.PSC fails on
    // length and FMAB.PSC on its digits.
    return name.size() == 8 && kiv::IsDigits(name.substr(2, 2)) && upperCase(name.substr(0, 2)) == "FM" &&
           upperCase(name.substr(4)) == suffix;
}

std::vector<Entry> listFontFiles(const std::string& folder, std::string_view suffix) {
    auto list = listFiles(folder, [&](const std::string& n) { return fontFileName(n, suffix); });
    // stoi() cannot fail here, since the filter let through only names with two digits at this
    // place: fm07.psc gives 7.
    for (auto& e : list) e.fontNumber = std::stoi(e.name.substr(2, 2));
    return list;
}

// The end of the name is upper-cased before the comparison, so the suffix must be passed in
// capitals and be four characters long.
std::vector<Entry> listBySuffix(const std::string& folder, std::string_view suffix) {
    return listFiles(
        folder, [&](const std::string& n) { return n.size() >= 4 && upperCase(n.substr(n.size() - 4)) == suffix; });
}

// Stable, by the upper-cased key, in character-code order.
template <typename Key>
void sortBy(std::vector<Entry>& list, Key key) {
    // Files with equal keys keep the order of the folder listing, which matters for AFM files that
    // share a font name.
    std::stable_sort(list.begin(), list.end(),
                     [&](const Entry& a, const Entry& b) { return upperCase(key(a)) < upperCase(key(b)); });
}

// Longer text is not cut, so an overlong name pushes the columns after it to the right.
std::string padRight(std::string s, std::size_t width, char fill) {
    if (s.size() < width) s.append(width - s.size(), fill);
    return s;
}

// Holds the state of a single inventory. take() moves the result out at the end, so each inventory
// needs a new object.
class Run {
public:
    explicit Run(const InventoryRequest& r) : r_(r) {}

    Inventory take() {
        auto& sum = out_.summary;
        sum.push_back("KIVANLIB phase 1 - " + r_.version + " - SCORE Library Analyzis");
        sum.push_back("Date and time. . . . . . . . . . " + r_.runDate + " " + r_.runTime);
        sum.push_back("SCORE(4) library path  . . . . . " + r_.paths.libPath);
        auto psc = listFontFiles(r_.paths.libPath, ".PSC");
        sum.push_back("Number of FMnn.PSC files . . . ." + count(int(psc.size())));
        sum.emplace_back();
        // Sorting before reading fixes the order of the report lines and also which PSC file the
        // AFM lookup finds first.
        sortBy(psc, [](const Entry& e) { return e.path; });
        readPsc(psc);
        afmPass(psc);

        auto drw = listBySuffix(r_.paths.libPath, ".DRW");
        sum.emplace_back();
        sum.push_back("Number of SCORE(4) DRW files . ." + count(int(drw.size())));
        sum.emplace_back();
        sortBy(drw, [](const Entry& e) { return e.path; });
        readDrw(drw);
        sum.emplace_back();

        sum.push_back("WinScore FontLib path  . . . . . " + r_.paths.winScoreFontLibPath);
        auto fmt = listFontFiles(r_.paths.winScoreFontLibPath, ".FMT");
        sum.push_back("Number of FMnn.FMT files . . . ." + count(int(fmt.size())));
        sum.emplace_back();
        sortBy(fmt, [](const Entry& e) { return e.path; });
        readFmt(fmt);
        sum.emplace_back();

        sum.push_back("WinScore ScorLib path  . . . . . " + r_.paths.winScoreScorLibPath);
        auto wdrw = listBySuffix(r_.paths.winScoreScorLibPath, ".DRW");
        sum.emplace_back();
        sum.push_back("Number of WinScore DRW files . . ." + count(int(wdrw.size())));
        sum.emplace_back();
        sortBy(wdrw, [](const Entry& e) { return e.path; });
        // The same reader serves both DRW folders, because it tells the layout from each header
        // and not from the folder.
        readDrw(wdrw);

        sum.push_back("Number of errors . . . . . . . ." + count(out_.errors));
        return std::move(out_);
    }

private:
    std::string stamp(const Entry& e) const { return r_.stampOf ? r_.stampOf(e.path) : std::string{}; }

    // The stamp is written here even when stamps are switched off for valid lines. Every invalid
    // file has to pass through here to be counted.
    void invalidLine(const Entry& e, std::string_view text) {
        out_.summary.push_back(PrintLine().text(e.name).zone().text(text).zone().text(stamp(e)).str());
        ++out_.errors;
    }

    // A file that cannot be read whole enough is invalid, never judged on
    // another file's bytes.
    void readPsc(std::vector<Entry>& list) {
        out_.work.push_back("_00PSC files - Library = " + r_.libraryShown);
        for (auto& e : list) {
            // Thirty bytes are two mark bytes and a 28-character name. Both optional results are
            // tested before they are read, and the casts are needed because 129 in a signed char
            // would compare as -127.
            auto head = kiv::platform::readFileStart(e.path, 30);
            auto size = kiv::platform::fileSize(e.path);
            bool valid = head && head->size() == 30 && size && *size == kPscLength &&
                         static_cast<unsigned char>((*head)[0]) == 75 && static_cast<unsigned char>((*head)[1]) == 129;
            if (!valid) {
                invalidLine(e, "--> Invalid .PSC format <--          ");
                continue;
            }
            std::string name = head->substr(2, 28);
            // The trimmed name is for matching AFM fonts, while the printed lines keep all 28
            // characters so that columns stay aligned.
            e.fontName = kiv::trimBlanks(name);
            PrintLine line;
            line.text(e.name).zone().text(name);
            if (r_.stamps) line.zone().text(stamp(e));
            out_.summary.push_back(line.str());
            // The number comes from the file name: FM01.PSC gives "_0001 _01 1234567890 " and then
            // the font name.
            std::string nn = e.name.substr(2, 2);
            out_.work.push_back("_00" + nn + " _" + nn + " 1234567890 " + name);
        }
        out_.work.emplace_back();
    }

    static std::string afmFontName(const std::string& path) {
        auto lines = kiv::platform::readLines(path);
        if (!lines) return {};
        // The first line that starts with "FontName " decides, and extra blanks around the name
        // are dropped. An unreadable file and one without such a line both give an empty name.
        for (const auto& l : *lines)
            if (l.compare(0, 9, "FontName ") == 0) return kiv::trimBlanks(l.substr(9));
        return {};
    }

    void afmPass(const std::vector<Entry>& psc) {
        auto& sum = out_.summary;
        sum.push_back(" ");
        std::vector<Entry> afm;
        if (r_.paths.afmPath.empty()) {
            sum.push_back("There is no path for AFM files known to KIV");
        } else {
            sum.push_back("AFM path from KIVCNTRL.INI . . . " + r_.paths.afmPath);
            afm = listBySuffix(r_.paths.afmPath, ".AFM");
            for (auto& e : afm) e.fontName = afmFontName(e.path);
            sum.push_back("Number of AFM files  . . . . . . " + std::to_string(afm.size()));
        }
        sortBy(afm, [](const Entry& e) { return e.fontName; });
        sum.push_back(" ");
        if (!afm.empty())
            sum.push_back("FontName                         FileName      Date/Time stamp        Score number");
        for (const auto& e : afm) {
            // Names must agree in case here, although the sort ignores case. If several PSC files
            // carry one name, the first in path order gives the number.
            auto match = std::find_if(psc.begin(), psc.end(), [&](const Entry& p) { return p.fontName == e.fontName; });
            // The score number starts after 33 + 14 + 23 + 5 = 75 characters.
            std::string line = padRight(e.fontName, 33, '.');
            line += padRight(e.name, 14, ' ');
            line += padRight(stamp(e), 23, ' ');
            line += "     ";
            line += match == psc.end() ? std::string("  ") : twoDigits(match->fontNumber);
            sum.push_back(line);
        }
    }

    // The two totals start at zero for each call, so they count one folder. An unreadable file
    // ends this list before its totals, and take() goes on with the next section.
    void readDrw(const std::vector<Entry>& list) {
        int symbols = 0;
        int truncated = 0;
        for (const auto& e : list) {
            auto bytes = kiv::platform::readFileStart(e.path, kDrwHeader);
            if (!bytes) {
                if (r_.inform) r_.inform("Open error library file: " + e.path);
                return;
            }
            // A short file is filled up with NULs, so every fixed offset below exists.
            std::string head = padRight(*bytes, kDrwHeader, '\0');
            // Either letter alone marks the older layout. Anything else needs a NUL as its second
            // byte to be read as WinScore.
            bool old = head[0] == 'K' || head[1] == 'H';
            if (!old && head[1] != '\0') {
                // Padded to 78, the text ends at 14 + 78 = 92, and the next print zone of 14
                // starts at 98, where the stamps of the older layout also stand.
                invalidLine(e, padRight("--> Invalid .DRW format <--", 78, ' '));
                continue;
            }
            std::string members;
            if (old) {
                for (int k = 0; k < 10; ++k) {
                    std::string name = head.substr(24 + 5 * k, 5);
                    members += name + ' ';
                    if (name != "     ") ++symbols;
                }
            } else {
                // Unused places hold NULs, which become blanks so that the comparisons below and
                // the printed line see plain blanks.
                std::string slots = head.substr(22, 240);
                std::replace(slots.begin(), slots.end(), '\0', ' ');
                for (int k = 0; k < 10; ++k) {
                    std::string name = slots.substr(24 * k, 13);
                    // A slot is 13 printed characters and 11 more. Text in those 11 means a longer
                    // name: "Fourteen-chars" prints as "Fourteen-char" and counts once.
                    if (slots.substr(24 * k + 13, 11) != std::string(11, ' ')) ++truncated;
                    members += name + ' ';
                    if (name != std::string(13, ' ')) ++symbols;
                }
            }
            PrintLine line;
            line.text(e.name).zone().text(symbolRange(e.name, !old)).zone().text(members);
            if (r_.stamps) {
                // Ten older names take 60 characters and end at 88, so a zone step is needed to
                // reach 98. Ten WinScore names take 140 and end at 168, already a zone boundary.
                if (old) line.zone();
                line.text(stamp(e));
            }
            out_.summary.push_back(line.str());
        }
        out_.summary.emplace_back();
        out_.summary.push_back("Number of symbols  . . . . . . ." + count(symbols));
        out_.summary.push_back("Number of truncated member names" + count(truncated));
    }

    void readFmt(std::vector<Entry>& list) {
        out_.work.push_back("_00FMT files - Library = " + r_.fontLibShown);
        for (auto& e : list) {
            // Two names of 28 characters each make up these 56 bytes. Valid files add nothing to
            // the work file, which gets just the heading and a closing blank line.
            auto head = kiv::platform::readFileStart(e.path, 56);
            auto size = kiv::platform::fileSize(e.path);
            if (!head || head->size() != 56 || !size || *size != kFmtLength) {
                invalidLine(e, "--> Invalid .FMT format <--          ");
                continue;
            }
            e.fontName = head->substr(0, 28);
            PrintLine line;
            line.text(e.name).zone().text(e.fontName).text("  ").text(head->substr(28, 28));
            if (r_.stamps) line.text(stamp(e));
            out_.summary.push_back(line.str());
        }
        out_.work.emplace_back();
    }

    const InventoryRequest& r_;
    Inventory out_;
};

}  // namespace

std::string symbolRange(const std::string& fileName, bool winScoreLayout) {
    std::string up = upperCase(fileName);
    bool fits = winScoreLayout ? up.size() == 10 && up.compare(0, 2, "LB") == 0
                               : up.size() == 9 && up.compare(0, 3, "LIB") == 0;
    // The length test comes first, so positions 3 and 4 exist; both layouts keep their range
    // letters there.
    if (!fits || up[3] < 'R' || up[3] > 'Z' || up[4] < 'A' || up[4] > 'Z') return std::string(9, ' ');
    // Each first letter spans 26 x 10 = 260 symbols and each second letter 10. LIBZZ.DRW gives 8 x
    // 260 + 25 x 10 = 2330, so the range is 2330:2339.
    int first = (up[3] - 'R') * 260 + (up[4] - 'A') * 10;
    char text[16];
    std::snprintf(text, sizeof text, "%04d:%04d", first, first + 9);
    return text;
}

Inventory takeInventory(const InventoryRequest& request) { return Run(request).take(); }

}  // namespace kivanli1
