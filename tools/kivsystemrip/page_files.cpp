/*
 * Turns the selected page files into a table of systems, and that table back into new page files.
 * readSelection loads each page with the narrow reading, detects its systems and adds them to the
 * table; their layouts may then be changed before writeAllFiles runs. The writing goes back to the
 * input files for the full items and uses originalLayout to find a system's items and layout to
 * place them. The input files must therefore still be in place, unchanged, when the writing
 * starts.
 */
#include "page_files.h"

#include "staff_check.h"
#include "system_display.h"
#include "system_moves.h"

#include "common/file_paths.h"
#include "common/music/item_table.h"
#include "common/music/music_writer.h"
#include "common/strings.h"
#include "common/tools/tool_music_rows.h"
#include "platform/dialogs.h"
#include "platform/run_inputs.h"

#include <cmath>

namespace kivsystemrip {
namespace {

namespace music = kiv::music;

using kiv::music::kBarlineCode;
using kiv::music::kNumberCode;
using kiv::music::kStaffCode;

music::MusicVariant baseRow() {
    music::MusicVariant v = kiv::tools::rewritingInPlace();
    v.reader.walk.paramsKept = 21;
    // A page may end five words before its WordCount: it has no trailer.
    v.reader.walk.shortEndNeedsAllWords = false;
    v.reader.structuralError = {kiv::tools::kToolStructuralError, music::kInformation};
    // A text item's Par12 is the length of its text.
    v.writer.encode.setPar12 = true;
    return v;
}

}  // namespace

const music::MusicVariant& pageReading() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const music::MusicVariant row = [] {
        music::MusicVariant v = baseRow();
        v.reader.tableFull = {"MUS file too big. Hit OK to terminate.", music::kCritical};
        // Staves and barlines are all that system detection looks at; the other items are read
        // again by storeSystem.
        v.reader.keep = [](const music::Item& i) { return i.code() == kStaffCode || i.code() == kBarlineCode; };
        return v;
    }();
    return row;
}

const music::MusicVariant& pageWriting() {
    static const music::MusicVariant row = [] {
        music::MusicVariant v = baseRow();
        v.reader.tableFull = {"MUS file too big for operation. Hit OK to terminate.", music::kCritical};
        return v;
    }();
    return row;
}

InputPage readPage(const std::string& path) {
    music::MusicReader reader(pageReading().reader);
    music::ItemTable table(pageReading().reader.itemLimit);
    music::loadMusFile(reader, path, table);
    InputPage page{std::move(table.rows()), reader.trailer()};
    // The sign of Par9 is dropped so that the layout text shows -2 as 2. The output keeps the
    // sign, because storeSystem reads the item afresh from the file.
    for (music::Item& i : page.rows)
        if (i.code() == kStaffCode) i.par[9] = std::fabs(i.par[9]);
    return page;
}

Selection readSelection(const std::vector<std::string>& names, const std::function<void(const std::string&)>& badPage) {
    Selection selection;
    for (std::size_t f = 0; f < names.size(); ++f) {
        InputPage page = readPage(names[f]);
        if (f == 0) selection.firstTrailer = page.trailer;
        // Sorting puts the items of a staff in Par3 order. The layout takes the first staff item
        // it meets on each staff, so with two on one staff the one with the lower Par3 gives the
        // id.
        sortPageItems(page.rows);
        if (auto fault = staffNumberingFault(page.rows, names[f])) badPage(*fault);
        detectSystems(page.rows);
        // The growth of the table across addPage is the number of systems on the first page.
        std::size_t before = selection.table.size();
        addPage(selection.table, page.rows, names[f], static_cast<int>(f) + 1);
        if (f == 0) selection.firstFileSystems = static_cast<int>(selection.table.size() - before);
    }
    // writeAllFiles relies on this order: the rows of a page must be adjacent and the last row
    // must carry the highest page number.
    sortSystemTable(selection.table);
    return selection;
}

std::string outputPath(const OutputSettings& settings, int page) {
    return kiv::justPath(settings.firstFile) + outputName(page, settings.suffix);
}

namespace {

// Appends the items of system k: those of its input staves, on its output staves.
void storeSystem(const SystemRow& system, float pageNumberSize, music::ItemTable& table) {
    // The two lists are paired by position: with "02(2),03(2)," becoming "03(2),04(2),", staff 2
    // goes to 3 and staff 3 to 4.
    const std::vector<int> from = layoutStaves(system.originalLayout), to = layoutStaves(system.layout);
    // The whole file is read once for each system, and items on staves outside this system are
    // passed over.
    music::MusicReader reader(pageWriting().reader);
    reader.openMUSfile(system.file);
    for (;;) {
        music::ReadStatus status = reader.readItem();
        if (status == music::ReadStatus::StructuralError) kiv::platform::show(reader.options().structuralError);
        if (status != music::ReadStatus::Item) break;
        music::Item item = reader.currentItem();
        // The item is still appended, but under the deleted code. The sizes must be exactly equal,
        // so a size that no item has keeps every number.
        if (item.code() == kNumberCode && item.par[6] == pageNumberSize) item.par[1] = music::kDeletedCode;
        if (item.code() == kStaffCode) item.par[4] = 0;
        for (std::size_t e = 0; e < from.size() && e < to.size(); ++e) {
            if (item.par[2] != static_cast<float>(from[e])) continue;
            item.par[2] = static_cast<float>(to[e]);
            if (!table.append(item)) kiv::platform::showAndEnd(reader.options().tableFull);
            // Without this break an item could be moved twice: from 2 to 3 by the first pair, then
            // from 3 to 4 by the second, and stored both times.
            break;
        }
    }
    reader.close();
}

}  // namespace

bool writeAllFiles(const std::vector<SystemRow>& table, const OutputSettings& settings) {
    const int pages = table.empty() ? 0 : table.back().page;
    // An output page is written before the later input pages are read again:
    // one that would replace an input page on disk, however either is spelt,
    // is refused before anything is written.
    kiv::platform::RunInputs inputs;
    for (const SystemRow& system : table) inputs.add(system.file);
    // All output names are checked before the first write, so a clash on the last page also leaves
    // the earlier pages unwritten.
    for (int p = 1; p <= pages; ++p) {
        std::string out = outputPath(settings, p);
        auto input = inputs.replacedBy(out);
        if (!input) continue;
        // The input's own spelling is added only when it differs from the output path by more than
        // case.
        std::string also = kiv::equalsIgnoreCase(*input, out) ? "" : " (" + *input + ")";
        kiv::platform::msgBox("The output file " + out + " would replace an input file" + also + "." + "\r\n" +
                                  "No file has been written. Select input files without output names.",
                              kiv::platform::kInformation);
        return true;
    }
    // The rows of a page are contiguous, its top system first: each page's
    // systems are read from its bottom system up.
    for (std::size_t first = 0; first < table.size();) {
        // Finds the end of this page's run of rows; end is one past its last row.
        std::size_t end = first;
        while (end < table.size() && table[end].page == table[first].page) ++end;
        music::ItemTable items(pageWriting().reader.itemLimit);
        // Counts down from end - 1 to first: for rows 0 to 2 it visits 2, 1, 0. Testing before the
        // decrement keeps the unsigned index from wrapping when first is 0.
        for (std::size_t k = end; k-- > first;) storeSystem(table[k], settings.pageNumberSize, items);
        std::string out = outputPath(settings, table[first].page);
        // This is checked page by page, so pages already written stay when a later one stops the
        // run.
        if (kiv::FileExists(out) && !settings.overwrite) {
            kiv::platform::msgBox("File " + out + " exists and the Overwrite option is not set.",
                                  kiv::platform::kInformation);
            return true;
        }
        music::writeFile(out, items, settings.firstTrailer, pageWriting());
        first = end;
    }
    return false;
}

}  // namespace kivsystemrip
