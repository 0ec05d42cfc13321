// The small path and file tests every program carries. None holds state or
// shows a message; every failure shows as the documented result.
#pragma once

#include <string>
#include <string_view>

namespace kiv {

// True when the file exists and opens for reading now. A path holding two
// backslashes in a row anywhere (a network path among them) is false at once.
bool FileExists(std::string_view path);
// True when the path names an existing folder; the current folder is left as it was.
bool DirExists(std::string_view path);
// The short (8.3) form of an existing path; the path unchanged when there is
// none. Here every volume lacks short names, so the long path comes back.
std::string ShortPath(std::string_view path);
// The file of that name in the path's folder, spelt as the folder lists it: the
// name is compared with each file's upper-cased short name (the long name here).
// Empty when the path holds no "\" or no file matches.
std::string ExactFileName(std::string_view path);
// ExactCasePath: the drive, then every folder and the file name of the path as
// its folder lists it (its stored spelling, compared ignoring case); empty when
// a part is not found.
std::string ExactCasePath(std::string_view path);
// The folder with its trailing "\" ("C:\X\A.MUS" -> "C:\X\"); empty without a "\".
std::string justPath(std::string_view path);
// The last component ("C:\X\A.MUS" -> "A.MUS"); the whole text without a "\".
std::string withoutPath(std::string_view path);
// The file of that name in the folder: folder + "\" + name, with no second "\"
// when the folder already ends in one ("C:\" + "A.MUS" -> "C:\A.MUS"). An empty
// folder gives the name alone (the current folder).
std::string inFolder(std::string_view folder, std::string_view name);
// The folder ending in "\\": one is added when it has none (an empty folder gives "\\").
std::string withBackslash(std::string_view folder);
// A host name that a Windows path can hold as one of its parts: none of
// " ? * | < > : \ nor a control character (a tab among them).
bool HoldsWindowsName(std::string_view name);
// The magnitude rounded half to even is even (2.5 -> 2: true; 3.5 -> 4: true; -3: false).
bool IsEven(float value);

}  // namespace kiv
