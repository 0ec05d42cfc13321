/*
 * Splits KivFoldr's command text into its fields, searching one upper-cased copy for the keys.
 */
#include "folder_command.h"

#include "common/command_text.h"
#include "common/strings.h"

namespace kivfoldr {

using kiv::keyValue;

FolderCommand parseFolderCommand(std::string_view commandText) {
    FolderCommand c;
    c.upper = kiv::upperCase(commandText);
    // The value comes from the text passed first: the original keeps the remark's case.
    c.remark = keyValue(commandText, c.upper, "REMARK=");
    c.startDir = keyValue(c.upper, c.upper, "STARTDIR=");
    c.file = keyValue(c.upper, c.upper, "FILE=");
    // No comma is needed here, so a DEBUG=YES that ends the text counts.
    c.debug = c.upper.find("DEBUG=YES") != std::string::npos;
    return c;
}

}  // namespace kivfoldr
