// The bars of the listed music files, one at a time: each file is read and
// ordered by staff, position and Par4; the barlines of staff 1 bound its bars;
// the first file's staff items are the models of the new pages' staves; clefs,
// key and time signatures that repeat what is in force are deleted.
#pragma once

#include "common/music/item_table.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kivdecom {

inline constexpr int kStaffRows = 100;  // staff numbers 0 to 99
inline constexpr int kTableItems = 1000;

using Parameters = std::array<float, 21>;  // [1] .. [20]: Par1 .. Par20

struct BarHooks {
    std::function<void(const std::string& path, int percent)> fileStarted;  // the file shown, the share done
    std::function<void(const std::string& message)> information;
};

class BarSource {
public:
    BarSource(std::vector<std::string> files, BarHooks hooks);

    // The start of a run: memories as nothing seen, the list from its first file.
    void startRun();
    // `GetBar`: the next bar into the bar table; false when no bar is left.
    bool GetBar();

    const kiv::music::ItemTable& barTable() const { return bar_; }
    float barStart() const { return barStart_; }
    float barEnd() const { return barEnd_; }
    // The staff item of the first file for staff k; Par1 0 when it has none.
    const Parameters& staffModel(int k) const { return models_[static_cast<std::size_t>(k)]; }
    // Clefs placed per staff in this run (the first one goes to the left edge).
    int& clefCount(int staff) { return clefCounts_[static_cast<std::size_t>(staff)]; }

    // The bar-line table of the file read last (for tests).
    const std::vector<float>& barLines() const { return barLines_; }

private:
    bool loadFile();  // false: the file yields no bar
    void processBarlines();
    void storeStaves();
    void Signatures();
    void storeBar();

    std::vector<std::string> files_;
    BarHooks hooks_;
    kiv::music::ItemTable input_{kTableItems};
    kiv::music::ItemTable bar_{kTableItems};
    std::vector<float> barLines_;
    float staff1Start_ = 9999;
    std::array<Parameters, kStaffRows> models_{};
    std::array<std::array<Parameters, kStaffRows>, 3> memories_{};  // clefs, key and time signatures
    std::array<int, kStaffRows> clefCounts_{};
    int currentFile_ = 0;
    int barIndex_ = 1;
    float barStart_ = 0, barEnd_ = 0;
};

// An item's staff number as a row of the staff tables.
int staffRow(const kiv::music::Item& item);

}  // namespace kivdecom
