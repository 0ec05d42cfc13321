// Short (8.3) names. Every volume here behaves as a Windows volume without short
// names: the short form of an existing path is the path itself, unchanged. The
// provider is injectable so that the "~" forms stay testable.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kiv::platform {

// GetShortPathName: the short form of an existing file or folder; nullopt when
// the path does not exist.
std::optional<std::string> shortPathName(std::string_view winPath);

using ShortNameProvider = std::function<std::optional<std::string>(std::string_view winPath)>;
// Installs a provider (tests); an empty one restores the default.
void setShortNameProvider(ShortNameProvider provider);

}  // namespace kiv::platform
