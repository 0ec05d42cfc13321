// The open-file dialog's filter for the suffix of the call: "All files" first,
// then the entry of the suffix, shown first. Suffixes of files that are no
// music files leave only the single-file selection.
#pragma once

#include <string>
#include <string_view>

namespace kivnames {

struct DialogFilter {
    std::string filter;       // "All files (*.*)|*.*|..."
    int entry = 2;            // the entry shown first, from 1
    bool singleOnly = false;  // the multiple and advanced selections are not offered
};

// The suffix is compared exactly: "mus" is a user type.
DialogFilter dialogFilter(std::string_view suffix);

}  // namespace kivnames
