/*
 * Forwards each short-name request to a replaceable provider held in a function-local static,
 * whose default gives an existing path back unchanged.
 */
#include "platform/short_names.h"

#include "platform/files.h"

namespace kiv::platform {
namespace {

std::optional<std::string> noShortNames(std::string_view winPath) {
    if (!fileExists(winPath) && !folderExists(winPath)) return std::nullopt;
    return std::string(winPath);
}

ShortNameProvider& provider() {
    static ShortNameProvider p = noShortNames;
    return p;
}

}  // namespace

std::optional<std::string> shortPathName(std::string_view winPath) { return provider()(winPath); }

// Calling an empty std::function throws std::bad_function_call, so an empty provider is swapped
// for the default.
void setShortNameProvider(ShortNameProvider p) { provider() = p ? std::move(p) : noShortNames; }

}  // namespace kiv::platform
