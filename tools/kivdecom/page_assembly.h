// The repacking run: the bars of the listed files laid side by side on new
// pages of N bars, each bar scaled to an equal share of the page width 200;
// every page gets the staves of the first file, the first page the left
// barline of the profile; the pages are written as DEC00001.MUS onward.
#pragma once

#include "bar_source.h"

#include <string>
#include <vector>

namespace kivdecom {

inline constexpr float kPageWidth = 200;

struct PageOptions {
    int barsPerPage = 4;           // N
    int staffCount = 0;            // staves of every page
    std::string leftBarline;       // of the first page: "LINE", "BRACE", "ACCOLADE", "BRACELINE", "ACCOLADELINE"
    bool multipleBarline = false;  // barlines keep their Par4; else they span every staff
    std::string outputFolder;      // with its trailing "\"
};

struct RunResult {
    int pagesWritten = 0;
    std::string lastPage;  // file name of the last page written, without its folder
};

// The name of page n in the output folder ("...\DEC00001.MUS").
std::string pageFileName(const std::string& folder, int page);

// `cmdRun`: every bar of the source onto pages, each page written when full and
// the last one at the end. Information messages go to `information`.
RunResult runDecombine(BarSource& bars, const PageOptions& options,
                       const std::function<void(const std::string&)>& information);

// The result line of the panel (`Label4`).
std::string resultLine(const RunResult& result, const std::string& outputFolder);

}  // namespace kivdecom
