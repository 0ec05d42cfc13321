/*
 * Puts a plate number on one page at a time from settings read off the form beforehand.
 * plateOptions turns the panel's texts and options into a PlateOptions, and generatePlateNumber
 * then marks the texts that already hold the number as deleted, asks platePosition for the
 * horizontal place and appends the new item. Removals and the new item both count as changes of
 * the file.
 */
#include "plate_number.h"

#include "common/strings.h"
#include "common/vb_numbers.h"

namespace kiv::editor {

PlateOptions plateOptions(forms::Form& f, std::string_view plateText, std::string_view plateSize) {
    PlateOptions o;
    bool center = f["optEditPlateCenter"].value() == 1;
    o.sides = f["optEditPlateSides"].value() == 1;
    o.active = f["optEditGeneratePlate"].value() == 1 && (center || o.sides);
    o.mid = static_cast<float>(vbVal(f["txtEditGeneratePlateMid"].text()));
    o.right = static_cast<float>(vbVal(f["txtEditGeneratePlateRight"].text()));
    o.vertical = static_cast<float>(vbVal(f["txtEditGenerateVertical"].text()));
    o.text = plateText;
    o.size = static_cast<float>(vbVal(plateSize));
    return o;
}

float platePosition(const PlateOptions& o, std::string_view path) {
    if (!o.sides) return o.mid;
    // Runs from the end back to the last backslash, so digits of folder names don't count: "P013"
    // gives 3, odd, and the right position, "P012" gives 0.
    for (std::size_t i = path.size(); i-- > 0;) {
        char c = path[i];
        if (c == '\\') break;
        if (c >= '0' && c <= '9') return (c - '0') % 2 == 1 ? o.right : 0.0f;
    }
    return 0;
}

bool generatePlateNumber(music::ItemTable& t, const PlateOptions& o, std::string_view path, RunCounters& c,
                         std::vector<std::string>& report) {
    // The room is checked first, so that a full page keeps its plate number.
    if (t.full()) return false;
    const std::string plate = trimRight(o.text);
    for (music::Item& item : t.rows()) {
        if (item.par[1] != music::kTextCode || trimRight(item.text) != plate) continue;
        // The row stays in the table with the deleted code; taking it out here would upset the
        // loop over the rows.
        item.par[1] = music::kDeletedCode;
        ++c.fileChangeCount;
        std::string line{"Removed existing plate number irrespective of size before generating new one. Staff="};
        line += vbPlain(item.par[2], Precision::Single) + ", horz=" + vbPlain(item.par[3], Precision::Single) +
                ", string=" + item.text;
        report.push_back(std::move(line));
    }
    music::Item plateItem;
    plateItem.setCode(music::kTextCode);
    plateItem.par[2] = 1;
    plateItem.par[3] = platePosition(o, path);
    plateItem.par[4] = o.vertical;
    plateItem.par[5] = 1;
    plateItem.par[6] = o.size;
    plateItem.text = o.text;
    t.append(plateItem);
    ++c.plateNumberCount;
    ++c.fileChangeCount;
    return true;
}

}  // namespace kiv::editor
