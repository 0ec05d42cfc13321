// The parts of a page file's name by the naming rule of the selections that
// KivSystem takes: <letters><digits><optionally one sequence letter>.<suffix>.
#pragma once

#include <string>
#include <string_view>

namespace kivsystem {

// withoutPath and justPath are the shared ones (common/file_paths.h).

// The four parts, upper case, of the bare name of a path.
std::string extractPartName(std::string_view path);
std::string extractPartNumb(std::string_view path);
std::string extractPartPage(std::string_view path);
std::string extractPartSuff(std::string_view path);
// 2 when the name, past its first character and the digits after it, holds a further digit; else 1.
int IsGroupOfDigits(std::string_view path);

}  // namespace kivsystem
