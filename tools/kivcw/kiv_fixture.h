// Keyboard-input files for the tests: a header record and bar records built
// from their fields.
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kivcw::fixture {

// Each default fills its field's full width of 4, 2 and 4 characters; a shorter text would shift
// all columns after it.
struct Staff {
    std::string value = "   1";
    std::string clef = "TR";
    std::string flags = "    ";  // voice flags 1 to 4
};

// One voice's record for one bar, held as four lists that record() writes in a fixed order.
struct Bar {
    struct Cell {
        int position, row, value;
    };
    struct Beam {
        int position, code, tuplet;
    };
    struct Slur {
        int position, code;
    };
    struct Mark {
        int position;
        std::string code;  // up to three characters
    };
    std::vector<Cell> cells;
    std::vector<Beam> beams;
    std::vector<Slur> slurs;
    std::vector<Mark> marks;

    // Sixteen filler bytes come first, then the four lists, each closed by 0xFF even when empty.
    // The final resize fills up with zero bytes, but would also cut off content beyond 512 bytes.
    std::string record() const {
        std::string r(16, 'x');
        for (const Cell& c : cells) r += {char(c.position), char(c.row), char(c.value)};
        r += '\xFF';
        for (const Beam& b : beams) r += {char(b.position), char(b.code), char(b.tuplet)};
        r += '\xFF';
        for (const Slur& s : slurs) r += {char(s.position), char(s.code)};
        r += '\xFF';
        // Codes are padded or cut to three characters, so a mark takes four bytes.
        for (const Mark& m : marks) r += char(m.position) + (m.code + "   ").substr(0, 3);
        r += '\xFF';
        r.resize(512, '\0');
        return r;
    }
};

struct Kiv {
    std::string origin = "ORIGIN TEXT 0001";
    std::string key = "  ";
    std::string signatures = "NO ";
    std::string time = "4/4  ";
    std::string stacking = "1  ";
    int voices = 1;
    int bars = 1;
    char leftBar = ' ';
    std::string stemObject = "      U1";
    std::array<Staff, 4> staves{};
    std::map<std::pair<int, int>, Bar> content;  // (bar, record slot) -> bar

    // Fields sit at the columns readKivHeader expects, with single blanks at columns 35, 39, 45
    // and 51. Voices and bars must be 0 to 9, since each becomes one digit.
    std::string header() const {
        std::string h = "-- KIV HEADER --" + origin + key + " " + signatures + " " + time + " " + stacking +
                        char('0' + voices) + char('0' + bars) + " " + leftBar + stemObject + "    ";
        // Each staff block is 64 bytes, 8+4+2+2+4+44, so the first staff's value lands on column
        // 73.
        for (const Staff& s : staves)
            h += std::string(8, ' ') + s.value + "  " + s.clef + s.flags + std::string(44, ' ');
        h.resize(512, ' ');
        return h;
    }

    std::string bytes() const {
        std::string file = header();
        for (int b = 1; b <= bars; ++b)
            for (int slot = 1; slot <= 4; ++slot) {
                // Slots without content still get a record, which keeps the length in step with
                // the bar digit.
                auto it = content.find({b, slot});
                file += it == content.end() ? Bar{}.record() : it->second.record();
            }
        return file;
    }
};

}  // namespace kivcw::fixture
