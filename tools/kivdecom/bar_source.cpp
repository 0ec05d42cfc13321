/*
 * Cuts the listed music files into bars and hands them out one per GetBar call. When the bars of a
 * file run out, loadFile reads the next one, sorts its items, finds the bar boundaries, takes the
 * staff models from the first file and marks repeated signatures; storeBar then copies the items
 * between two boundaries into bar_. The signature memories carry over from file to file until
 * startRun resets them. Unwanted items are not removed but get kDeletedCode in par[1], so they
 * still appear in the bar table.
 */
#include "bar_source.h"

#include "common/music/music_reader.h"
#include "common/vb_numbers.h"
#include "kivdecom_rows.h"

#include <algorithm>
#include <cmath>

namespace kivdecom {
namespace {

using kiv::music::Item;
using kiv::music::kDeletedCode;

constexpr float kNone = 9999;
constexpr float kNothingSeen = -9999;

int memoryOf(float code) {
    if (code == kiv::music::kClefCode) return 0;
    if (code == kiv::music::kKeySignatureCode) return 1;
    if (code == kiv::music::kTimeSignatureCode) return 2;
    return -1;
}

Parameters parametersOf(const Item& item) {
    Parameters p{};
    std::copy(item.par.begin() + 1, item.par.begin() + 21, p.begin() + 1);
    return p;
}

}  // namespace

// Gives -1 for a number that rounds outside the tables, so 99.6 becomes 100 and is refused. The
// range test comes before the cast, which would be undefined for a huge value.
int staffRow(const Item& item) {
    double r = kiv::roundHalfEven(item.par[2]);
    return r >= 0 && r < kStaffRows ? static_cast<int>(r) : -1;
}

BarSource::BarSource(std::vector<std::string> files, BarHooks hooks)
    : files_(std::move(files)), hooks_(std::move(hooks)) {
    startRun();
}

void BarSource::startRun() {
    for (auto& memory : memories_)
        for (Parameters& row : memory) {
            row = Parameters{};
            // Par4 onwards gets a value unlike a plain signature's; with zeros, a first signature
            // whose parameters are all 0 would count as a repeat.
            std::fill(row.begin() + 4, row.end(), kNothingSeen);
        }
    clefCounts_.fill(0);
    currentFile_ = 0;
    barIndex_ = 1;
    barLines_.clear();
}

bool BarSource::GetBar() {
    // After startRun the bar-line list is empty, so the first call falls through to loading file
    // 1.
    if (barIndex_ < static_cast<int>(barLines_.size()) - 1) {
        ++barIndex_;
    } else {
        for (;;) {
            ++currentFile_;
            if (currentFile_ > static_cast<int>(files_.size())) return false;
            if (loadFile()) break;
        }
        barIndex_ = 1;
    }
    barStart_ = barLines_[static_cast<std::size_t>(barIndex_ - 1)];
    barEnd_ = barLines_[static_cast<std::size_t>(barIndex_)];
    storeBar();
    return true;
}

bool BarSource::loadFile() {
    const std::string& path = files_[static_cast<std::size_t>(currentFile_ - 1)];
    if (hooks_.fileStarted)
        hooks_.fileStarted(path, kiv::percentCut(currentFile_, static_cast<std::int64_t>(files_.size())));
    kiv::music::MusicReader reader(kivDecomMusic().reader);
    kiv::music::loadMusFile(reader, path, input_);
    barLines_.clear();
    // The staff tables hold staves 0 to 99; a file with other staff numbers is left out.
    if (std::any_of(input_.rows().begin(), input_.rows().end(), [](const Item& i) { return staffRow(i) < 0; })) {
        if (hooks_.information) hooks_.information("Staff number outside 0 to 99 not supported: " + path);
        // Leaving here keeps row -1 away from storeStaves and Signatures, which use staffRow as an
        // array index unchecked.
        return false;
    }
    // Signatures needs each staff's items from left to right. Items equal in all three keys keep
    // their file order.
    std::stable_sort(input_.rows().begin(), input_.rows().end(), [](const Item& a, const Item& b) {
        if (a.par[2] != b.par[2]) return a.par[2] < b.par[2];
        if (a.par[3] != b.par[3]) return a.par[3] < b.par[3];
        return a.par[4] < b.par[4];
    });
    processBarlines();
    if (currentFile_ == 1) storeStaves();
    Signatures();
    return barLines_.size() >= 2 && staff1Start_ != kNone;
}

void BarSource::processBarlines() {
    staff1Start_ = kNone;
    float leftmost = kNone;
    for (Item& item : input_.rows()) {
        float x = item.par[3];
        if (x < leftmost) leftmost = x;
        if (item.code() == kiv::music::kBarlineCode && item.par[2] == 1) {
            float type = item.par[5];
            if (type == 8 || type == 9 || type == 10) {
                // These types bound no bar.
                item.par[1] = kDeletedCode;
            } else if (std::none_of(barLines_.begin(), barLines_.end(),
                                    [x](float e) { return std::fabs(e - x) < 1.0f; })) {
                barLines_.push_back(x);
            }
        } else if (item.code() == kiv::music::kStaffCode && item.par[2] == 1 && x < staff1Start_) {
            staff1Start_ = x;
        }
    }
    std::sort(barLines_.begin(), barLines_.end());
    // Done after the loop because the staff item may sort behind the barline. Barlines at 10, 100
    // and 190 with the staff at 10 become 100 and 190; the leftmost position 10 is then put in
    // front, giving two bars.
    if (!barLines_.empty() && staff1Start_ != kNone && std::fabs(barLines_.front() - staff1Start_) < 0.01f)
        barLines_.erase(barLines_.begin());
    if (leftmost == kNone) return;
    if (leftmost < 0) leftmost = 0;
    if (barLines_.empty() || barLines_.front() == leftmost) return;
    barLines_.insert(barLines_.begin(), leftmost);
}

void BarSource::storeStaves() {
    for (const Item& item : input_.rows())
        if (item.code() == kiv::music::kStaffCode)
            models_[static_cast<std::size_t>(staffRow(item))] = parametersOf(item);
}

// Compares from Par4 on, so a signature at another position still counts as a repeat. A change
// back to an earlier clef is kept, since the memory holds just the latest one.
void BarSource::Signatures() {
    for (Item& item : input_.rows()) {
        int kind = memoryOf(item.code());
        if (kind < 0) continue;
        Parameters& row = memories_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(staffRow(item))];
        if (std::equal(item.par.begin() + 4, item.par.begin() + 21, row.begin() + 4)) {
            item.par[1] = kDeletedCode;  // repeats what is in force
        } else {
            row = parametersOf(item);
        }
    }
}

void BarSource::storeBar() {
    bar_.clear();
    for (Item& item : input_.rows()) {
        float x = item.par[3];
        // The left edge is excluded and the right one included: a barline at 100 closes its own
        // bar and does not open the next.
        if (!(barStart_ < x && x <= barEnd_)) continue;
        if (item.code() == kiv::music::kStaffCode) item.par[1] = kDeletedCode;  // the pages get staves of their own
        // The exact search also catches a staff 1 barline that processBarlines merged into a
        // neighbour less than 1.0 away.
        if (item.code() == kiv::music::kBarlineCode &&
            (item.par[2] != 1 || std::find(barLines_.begin(), barLines_.end(), x) == barLines_.end()))
            item.par[1] = kDeletedCode;
        bar_.append(item);  // a bar never holds more items than its file
    }
}

}  // namespace kivdecom
