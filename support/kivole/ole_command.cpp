/*
 * Searches the command text for each key on its own, so an absent key leaves its field empty or
 * false without disturbing the others. parseOleCommand hands the text behind LIST= to
 * splitDropList, which cuts it at the commas.
 */
#include "ole_command.h"

#include "common/command_text.h"

namespace kivole {

std::vector<std::string> splitDropList(std::string_view list) {
    std::vector<std::string> names;
    // Each turn drops one item together with its comma: "A,,B" yields A, skips the empty item and
    // leaves B unread.
    for (auto comma = list.find(','); comma != std::string_view::npos; comma = list.find(',')) {
        std::string_view item = list.substr(0, comma);
        if (item.find_first_not_of(' ') != std::string_view::npos) names.emplace_back(item);
        list.remove_prefix(comma + 1);
    }
    return names;
}

OleCommand parseOleCommand(std::string_view text) {
    OleCommand c;
    c.startDir = kiv::keyValue(text, text, "STARTDIR=");
    c.namesFile = kiv::keyValue(text, text, "NAMESFILE=");
    constexpr std::string_view kType = ",TYPE=", kList = ",LIST=";
    if (auto at = text.find(kType); at != std::string_view::npos) c.type = text.substr(at + kType.size(), 3);
    c.debug = text.find("DEBUG=YES") != std::string_view::npos;
    if (auto at = text.find(kList); at != std::string_view::npos) {
        c.hasList = true;
        c.names = splitDropList(text.substr(at + kList.size()));
    }
    return c;
}

}  // namespace kivole
