// The merge of one staff group into one part with a staff per member part:
// `mergeAttributes` writes the head of the merged part (the bottom part's
// opening lines, the number of staves, the clefs numbered by staff), and
// `mergePart` the measures, every staff of a measure after the other with a
// backup between them. Both work on the TAB-indented one-tag-per-line layout
// that the SCORE-to-MusicXML companion writes.
#pragma once

#include "work_files.h"
#include "xml_text.h"

#include <string_view>

namespace kivmsp {

// `pending`: the upper parts in input order, each followed by a comma ("3,4,").
void mergeAttributes(const WorkFiles& files, std::string_view pending, XmlWriter& out);
// `parts`: the pending list with the bottom part and a comma after it ("3,4,5,").
// Deletes the group's work files at its end.
void mergePart(WorkFiles& files, std::string_view parts, XmlWriter& out);

}  // namespace kivmsp
