// The recovery's panel frmRecov: the file chosen, the highest staff, the
// "Ignore wordcount" box, where the result goes, and Recover or Exit.
#pragma once

#include "platform/forms/form.h"

namespace kivrecov {

kiv::forms::FormDef recovForm();

class RecovPanel {
public:
    RecovPanel();
    void run();  // shows the panel; the program ends from it

private:
    void load();
    void askHighestStaff();
    void recoverClicked();

    kiv::forms::Form form_;
    std::string inputPath_;
    int itemLimit_ = 0;
    int highestStaff_ = 32;
};

}  // namespace kivrecov
