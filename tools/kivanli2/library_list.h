// The symbol libraries of the library summary, read by column, and the census
// of the sample pages present in a folder.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kivanli2 {

inline constexpr int kMemberSlots = 10;

struct Library {
    std::string fileName;  // LIBRA.DRW
    int firstSymbol = 0;
    std::string members;  // ten slots of six characters
};

struct LibraryList {
    std::vector<Library> libraries;
    int memberTotal = 0;
};

// True for the first line of the summary's WinScore part: reading stops there.
bool startsWinScorePart(const std::string& line);
// The library a summary line lists, or nothing for any other line.
std::optional<Library> libraryOfLine(const std::string& line);
// Slot k (1 .. 10) padded to six characters; its first five are the member's name.
std::string memberSlot(const Library& library, int k);
std::string memberName(const Library& library, int k);
// The slots that are not wholly blank.
int countedMembers(const Library& library);

// Reads the summary's lines up to the WinScore part. `keep` answers whether a
// listed library goes into the list (it exists, or the user lets it pass).
LibraryList readSummary(const std::vector<std::string>& lines, const std::function<bool(const Library&)>& keep);

// A folder entry (upper-cased) that is a sample page of the prefix: the prefix,
// four digits, ".MUS".
bool isSamplePage(const std::string& upperName, const std::string& prefix);

struct Census {
    int count = 0;
    std::string first;  // "-" when there is none
    std::string last;
};
Census countSamplePages(const std::vector<std::string>& entryNames, const std::string& prefix);

}  // namespace kivanli2
