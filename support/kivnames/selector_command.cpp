#include "selector_command.h"

#include "common/command_text.h"

namespace kivnames {

namespace {

constexpr std::string_view kMessageKey = ",MSG=";
constexpr std::string_view kNamesFileKey = "NAMESFILE=";

}  // namespace

SelectorCommand parseSelectorCommand(std::string_view text) {
    SelectorCommand c;
    c.startDir = kiv::keyValue(text, text, "STARTDIR=");
    c.suffix = kiv::keyValue(text, text, "SUFFIX=");
    c.musFolder = kiv::keyValue(text, text, "MUSFOLDER=");
    c.namesFile = kiv::keyValue(text, text, kNamesFileKey);
    auto message = text.find(kMessageKey);
    if (message != std::string_view::npos) c.message = std::string(text.substr(message + kMessageKey.size()));
    c.debug = text.find("DEBUG=YES") != std::string_view::npos;
    std::string_view pairs = text.substr(0, message);
    auto first = pairs.find(kNamesFileKey);
    c.namesFileRepeated =
        first != std::string_view::npos && pairs.find(kNamesFileKey, first + 1) != std::string_view::npos;
    return c;
}

}  // namespace kivnames
