/*
 * Turns the lines of the control file into the instrument list and the systems, and names the
 * output files. readControl goes through the lines once and carries two things from line to line:
 * how many Instrument= lines it has met and which system is current. The order of lines therefore
 * matters: each count must precede the entries it makes room for, and System= must precede its
 * File= and Staff= lines.
 */
#include "xtract_control.h"

#include "common/strings.h"
#include "common/vb_numbers.h"

#include <cstdio>

namespace kivxtract {
namespace {

constexpr double kLargestCount = 32767;  // the lists are counted in 16 bits

std::string valueOf(std::string_view line) {
    std::string t = kiv::trimBlanks(line);
    std::size_t eq = t.find('=');
    return eq == std::string::npos ? std::string() : t.substr(eq + 1);
}

// The rounded leading number before `separator`, the text cut after it; 0 and an
// emptied text when there is none.
double numberBefore(std::string& rest, char separator) {
    std::size_t at = rest.find(separator);
    if (at == std::string::npos) {
        rest.clear();
        return 0;
    }
    double v = kiv::vbVal(rest.substr(0, at));
    rest.erase(0, at + 1);
    return v;
}

std::string skippedCount(const std::string& line, std::string_view left) {
    return kiv::trimBlanks(line) + " in KIVEXTRACT.TXT is not a count from 0 to 32767: " + std::string(left) + ".";
}

}  // namespace

std::vector<std::pair<int, float>> staffList(std::string_view list) {
    std::vector<std::pair<int, float>> entries;
    std::string rest(list);
    while (!rest.empty()) {
        // Only the staff is rounded, halves to even, so "2.5/7," gives staff 2; the id keeps its
        // fraction. Each pass removes a separator or empties the text, so the loop ends. In
        // "1/3,2/7" the last id has no comma, reads as 0 and is dropped.
        double staff = kiv::roundHalfEven(numberBefore(rest, '/'));
        auto id = static_cast<float>(numberBefore(rest, ','));
        // The range is tested before the cast, since converting a double that does not fit an int
        // is undefined.
        if (id != 0 && staff >= -32768 && staff <= 32767) entries.push_back({static_cast<int>(staff), id});
    }
    return entries;
}

XtractControl readControl(const std::vector<std::string>& lines) {
    XtractControl c;
    int instrumentLines = 0;
    int system = 0;
    for (const std::string& line : lines) {
        if (!line.empty() && line[0] == '*') continue;
        std::string value = valueOf(line);
        double number = kiv::roundHalfEven(kiv::vbVal(value));
        // A count is a number (an empty text or a word is none), from 0 to the largest the lists hold.
        bool count = kiv::isNumericText(kiv::trimBlanks(value)) && number >= 0 && number <= kLargestCount;
        if (kiv::startsWith(line, "NumberInstruments=")) {
            if (count)
                c.instruments.resize(static_cast<std::size_t>(number));
            else
                c.skipped.push_back(skippedCount(line, "no instrument is extracted"));
        } else if (kiv::startsWith(line, "Instrument=")) {
            // The counter also rises for lines beyond the list, so an Instrument= line ahead of
            // NumberInstruments= is lost and still uses up a place. Places never filled keep the
            // id 0.
            if (++instrumentLines <= static_cast<int>(c.instruments.size()))
                c.instruments[static_cast<std::size_t>(instrumentLines - 1)] = static_cast<float>(kiv::vbVal(value));
        } else if (kiv::startsWith(line, "NumberSystems=")) {
            if (count)
                c.systems.resize(static_cast<std::size_t>(number));
            else
                c.skipped.push_back(skippedCount(line, "no system is extracted"));
        } else if (kiv::startsWith(line, "System=")) {
            // A value that is no count selects system 0, so the File= and Staff= lines after it
            // are ignored instead of changing the previous system.
            system = count ? static_cast<int>(number) : 0;
        } else if (kiv::startsWith(line, "File=")) {
            if (system < 1 || system > static_cast<int>(c.systems.size())) continue;
            c.systems[static_cast<std::size_t>(system - 1)].file = value;
            std::size_t cut = value.rfind('\\');
            c.outputFolder = cut == std::string::npos ? std::string() : value.substr(0, cut + 1);
        } else if (kiv::startsWith(line, "Staff=")) {
            if (system < 1 || system > static_cast<int>(c.systems.size())) continue;
            // A second Staff= line for the same system replaces the first list; nothing is
            // appended.
            c.systems[static_cast<std::size_t>(system - 1)].staves = staffList(value);
        }
    }
    return c;
}

std::string outputPath(const std::string& folder, int system) {
    char name[32];
    // Four digits are a minimum: system 3 gives KIVX0003.MUS, system 32767 gives KIVX32767.MUS,
    // and both fit the buffer.
    std::snprintf(name, sizeof name, "KIVX%04d.MUS", system);
    // Without a folder the files go to the current folder.
    return folder.empty() ? std::string(name) : folder + "\\" + name;
}

}  // namespace kivxtract
