// KivAnli2's panel KivAnliF: the layout and names of the sample pages, the
// libraries of the summary, the pages present, and Run, Delete DRW's, Help and
// Return.
#pragma once

#include "library_list.h"

#include "common/music/item_table.h"
#include "platform/forms/form.h"

#include <string>

namespace kivanli2 {

kiv::forms::FormDef anli2Form();

class Anli2Panel {
public:
    Anli2Panel();
    void run();  // shows the panel; the program ends from it

private:
    void load();
    void appendLogLine();
    void readLibPath();
    void readLibraries();
    bool keepLibrary(const Library& library);
    void staffSizeClick();
    void stavesClick();
    void symbolsClick();
    void prefixClick();
    void outputClick();
    void countDRWfiles();
    void runClick();
    void writePage(kiv::music::ItemTable& table, int page);
    void deleteClick();
    void Help(const std::string& topic);
    std::string outputPath();
    std::string prefix();

    kiv::forms::Form form_;
    std::string startFolder_;
    std::string osCode_;
    LibraryList list_;
};

}  // namespace kivanli2
