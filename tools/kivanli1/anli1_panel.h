// The library analysis's panel: the SCORE library path (changeable for this
// run), the WinScore library folders found, the options, Run, Help and Return.
#pragma once

#include "library_settings.h"

#include "platform/forms/form.h"

namespace kivanli1 {

inline constexpr int kPanelWidth = 7455;   // twips, outer
inline constexpr int kPanelHeight = 6660;  // twips, outer, on "XP"

kiv::forms::FormDef anli1Form();

class Anli1Panel {
public:
    Anli1Panel();
    void run();  // shows the panel; the program ends from it

private:
    void load();
    void unlockLibrary();
    void chooseLibrary();
    void runInventory();
    std::string inStartFolder(std::string_view name) const;

    kiv::forms::Form form_;
    LibrarySettings settings_;
    std::string startFolder_;
    std::string version_;
    std::string osCode_;
};

}  // namespace kivanli1
