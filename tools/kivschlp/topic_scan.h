// The help folder's topics: which buttons the three rows get. Letter files
// (A.HLP ... Z.HLP, then A-4.HLP ... Z-4.HLP), numbered files (CODE00.HLP ...
// CODE99.HLP, then COD00-4.HLP ... COD99-4.HLP), and every other readable .HLP
// of at most 12 characters that none of those rows took.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kivschlp {

struct TopicRows {
    std::vector<std::string> letters, numbers, others;  // the buttons' captions, in order
    int fileCount = 0;
    size_t longestOther = 0;  // characters of the longest caption of `others`
};

// `folder` ends with "\"; `readable` tells whether a path opens for reading;
// `listed` are the folder's plain files in the order the folder lists them.
TopicRows scanTopics(const std::string& folder, const std::function<bool(const std::string&)>& readable,
                     const std::vector<std::string>& listed);

// "BEAMS.HLP" is shown as "Beams".
std::string otherCaption(const std::string& fileName);

}  // namespace kivschlp
