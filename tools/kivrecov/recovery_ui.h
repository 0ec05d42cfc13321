// What the recovery shows on its panel while it works. Every call lets the
// panel repaint; a test leaves the defaults, which show nothing.
#pragma once

#include <functional>
#include <string>

namespace kivrecov {

struct RecoveryUi {
    std::function<void(const std::string&)> status = [](const std::string&) {};      // lblStatus
    std::function<void(bool)> showProgress = [](bool) {};                            // panFlood shown or hidden
    std::function<void(int)> progress = [](int) {};                                  // panFlood, 0 to 100
    std::function<void(const std::string&)> itemsLabel = [](const std::string&) {};  // panNumberItems
    std::function<void(const std::string&)> itemsFrame = [](const std::string&) {};  // fraRecoverableItems
    std::function<void(bool)> hourglass = [](bool) {};
    std::function<void(const std::string&)> showLog = [](const std::string&) {};  // the log in the viewer
};

}  // namespace kivrecov
