// A run of the barline-structure check over a selection: the report
// KIVCBLS.TXT written anew, each file's "File=" line and findings, and the
// total "Errors=" at the end.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kivcbls {

struct CheckHooks {
    std::function<void(const std::string& path)> showFile;  // the file being checked, shown and painted
};

// Checks every name in order into the report at `reportPath`. A report that
// cannot be created is said and nothing is checked: false.
bool runCheck(const std::vector<std::string>& names, const std::string& reportPath, const CheckHooks& hooks = {});

}  // namespace kivcbls
