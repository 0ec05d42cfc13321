/*
 * Lays the bars of the source one after another into equal slots of a page and writes the page
 * once it is full and another bar follows. Control runs from runDecombine through Pages::run,
 * which pulls a bar with GetBar, lets PutBar rescale it into the output table and calls
 * emptyBuffer to write and clear that table. An empty table is the sign of a new page, which makes
 * PutBar put the staves in first. The last page is written after the loop, once its final barline
 * has been moved to the right edge.
 */
#include "page_assembly.h"

#include "common/music/music_writer.h"
#include "kivdecom_rows.h"
#include "platform/dialogs.h"
#include "platform/program_end.h"

#include <cmath>
#include <cstdio>

namespace kivdecom {
namespace {

using kiv::music::Item;

// Left barline items by type: the Par5 of each (0 line, 9 brace, 8 accolade).
std::vector<float> leftBarlineTypes(const std::string& type) {
    // A two-part type gives two items at the same place, in this order. Any other name, or none,
    // gives an empty list and so no left barline.
    if (type == "LINE") return {0};
    if (type == "BRACE") return {9};
    if (type == "ACCOLADE") return {8};
    if (type == "BRACELINE") return {9, 0};
    if (type == "ACCOLADELINE") return {8, 0};
    return {};
}

// Serves a single run, since page number and result start at zero and are not reset. It keeps
// references to the source, the options and the callback, which must outlive it.
class Pages {
public:
    Pages(BarSource& bars, const PageOptions& options, const std::function<void(const std::string&)>& information)
        : bars_(bars), options_(options), information_(information) {}

    RunResult run() {
        int onPage = 0;
        while (bars_.GetBar()) {
            // A full page waits in the table until another bar arrives. With 8 bars of 4 a page,
            // page 1 is written when bar 5 comes, and page 2 is still in the table after the loop,
            // where adaptRiteEnd can reach it.
            if (onPage == options_.barsPerPage) {
                emptyBuffer();
                onPage = 0;
            }
            PutBar(++onPage);
        }
        adaptRiteEnd();
        emptyBuffer();
        return result_;
    }

private:
    void append(const Item& item) {
        if (!out_.append(item)) {
            kiv::platform::fatal("Overflow on output table gvNumParO.");
        }
    }

    void PutBar(int slot) {
        double n = options_.barsPerPage;
        // Slot 2 of 2 runs from 100 to 200. A bar from 100 to 190 then gets scale 100/90, and its
        // item at 145 lands on 150. The bar must have a width other than zero.
        double left = (slot - 1) * kPageWidth / n, right = slot * kPageWidth / n;
        double start = bars_.barStart();
        double scale = (right - left) / (bars_.barEnd() - start);
        auto map = [&](float& x) { x = static_cast<float>((x - start) * scale + left); };
        if (out_.count() == 0) genStaves();
        // Each item is a copy, so the table of the source keeps its old positions. Par3 is mapped
        // for every item, and the cases below add the other horizontal values of their code.
        for (Item item : bars_.barTable().rows()) {
            map(item.par[3]);
            auto& p = item.par;
            // A fractional code such as 1.5 becomes 0 here and reaches the default; a bare cast
            // would treat it as code 1.
            switch (static_cast<int>(item.code() == std::floor(item.code()) ? item.code() : 0)) {
                case kiv::music::kRestCode:
                    // The values 0 and -1 stay as they are, since mapping would turn them into
                    // positions on the page. The tests for 0 further down do the same.
                    if (p[9] != 0 && p[9] != -1) map(p[9]);
                    break;
                case kiv::music::kClefCode:
                    // The count is kept per staff in the source, not per page, so starting a new
                    // page does not make the next clef a first one.
                    if (++bars_.clefCount(staffRow(item)) == 1) p[3] = 1.0f;  // the first clef at the left edge
                    break;
                case kiv::music::kLineCode:
                case kiv::music::kSlurCode: map(p[6]); break;
                case kiv::music::kBeamCode:
                    map(p[6]);
                    if (p[11] != 0 && std::fabs(p[7]) != 10 && std::fabs(p[7]) != 20) map(p[11]);
                    if (p[12] != 0 && std::fabs(p[7]) != 10 && std::fabs(p[7]) != 20) map(p[12]);
                    if (p[14] != 0) map(p[14]);
                    if (p[15] != 0) map(p[15]);
                    break;
                case 7:
                    if (p[6] != 0) map(p[6]);
                    break;
                case kiv::music::kBarlineCode:
                    // Barlines of other staves get the deleted code whatever the option says, and
                    // adaptRiteEnd then passes over them.
                    if (p[2] != 1) p[1] = kiv::music::kDeletedCode;
                    if (!options_.multipleBarline) p[4] = static_cast<float>(options_.staffCount);
                    break;
                default: break;
            }
            append(item);
        }
    }

    void genStaves() {
        for (int k = 1; k <= options_.staffCount; ++k) {
            Item staff;
            std::copy(bars_.staffModel(k).begin() + 1, bars_.staffModel(k).end(), staff.par.begin() + 1);
            if (staff.code() == 0) {
                // The first file has no staff of this number: a plain staff, so that no item without a code is written.
                staff.setCode(kiv::music::kStaffCode);
                staff.par[2] = static_cast<float>(k);
                // Told once per run: if staves 2 and 3 are both missing, the message names staff 2
                // alone, and later pages stay silent.
                if (!toldMissingStaff_)
                    information_("The first file has no staff " + std::to_string(k) +
                                 ". The pages get a plain staff in its place.");
                toldMissingStaff_ = true;
            }
            staff.par[3] = 0;
            staff.par[6] = kPageWidth;
            append(staff);
        }
        // The number rises only in emptyBuffer, so it is still 0 while the first page is being
        // filled.
        if (pageNumber_ != 0) return;
        for (float type : leftBarlineTypes(options_.leftBarline)) {
            Item barline;
            barline.setCode(kiv::music::kBarlineCode);
            barline.par[2] = 1;
            barline.par[4] = static_cast<float>(options_.staffCount);
            barline.par[5] = type;
            append(barline);
        }
    }

    void adaptRiteEnd() {
        for (auto it = out_.rows().rbegin(); it != out_.rows().rend(); ++it) {
            if (it->code() == kiv::music::kBarlineCode) {
                it->par[3] = kPageWidth;
                return;
            }
        }
        information_("Barline missing in last file.");
    }

    void emptyBuffer() {
        // Raised before the name is made, so the first page is 1. It rises even if nothing gets
        // written, while pagesWritten counts real files only.
        ++pageNumber_;
        std::string path = pageFileName(options_.outputFolder, pageNumber_);
        auto outcome = kiv::music::writeFile(path, out_, {}, kivDecomMusic());
        if (outcome.written) {
            ++result_.pagesWritten;
            result_.lastPage = path.substr(options_.outputFolder.size());
        }
        // Without this the next PutBar would find items in the table and leave out the staves.
        out_.clear();
    }

    BarSource& bars_;
    const PageOptions& options_;
    const std::function<void(const std::string&)>& information_;
    kiv::music::ItemTable out_{kTableItems};
    int pageNumber_ = 0;
    bool toldMissingStaff_ = false;
    RunResult result_;
};

}  // namespace

std::string pageFileName(const std::string& folder, int page) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d", page);
    return folder + "DEC" + digits + ".MUS";
}

RunResult runDecombine(BarSource& bars, const PageOptions& options,
                       const std::function<void(const std::string&)>& information) {
    bars.startRun();
    return Pages(bars, options, information).run();
}

std::string resultLine(const RunResult& result, const std::string& outputFolder) {
    std::string folder = outputFolder.empty() ? outputFolder : outputFolder.substr(0, outputFolder.size() - 1);
    if (result.pagesWritten == 0) return "Last KivDecom execution generated no file";
    // The last name alone tells one page from several, so this text must match what pageFileName
    // gives for page 1.
    if (result.lastPage == "DEC00001.MUS")
        return "Last KivDecom execution generated file DEC00001.MUS in directory " + folder;
    return "Last KivDecom execution generated files DEC00001.MUS - " + result.lastPage + " in directory " + folder;
}

}  // namespace kivdecom
