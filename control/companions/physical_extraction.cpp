/*
 * Turns a selection of music file names into the lines of a command file: a fixed comment head,
 * then one comma-separated command for each name, all with the same instrument id and staves. The
 * names are checked before a line is built, so a refusal comes back without lines.
 */
#include "control/companions/physical_extraction.h"

namespace kiv::companions {

CommandTemplate physicalCommandTemplate(const std::vector<std::string>& names, std::string_view instrumentId,
                                        std::string_view stavesInPart) {
    // The first name with a comma ends the whole call; later names are not looked at.
    for (const std::string& name : names)
        if (name.find(',') != std::string::npos)
            return {{},
                    "The file name " + name + " holds a comma, which a command line of " + kPhysicalCommandFile +
                        " cannot carry.\r\nRename the file, then retry."};
    CommandTemplate t{{
                          "* KivSplit - Physical Extraction command file",
                          "* Lines starting with * are comment. Other lines must have the format:",
                          "* <Filename>,<instrument-number>,<number-of-staves>",
                          "* There may be one or more of such commands in this file.",
                          "* The same filename may occur more than once.",
                          "* The current file selection will be used to create a template with default values.",
                          "* The instrument id and the number of staves in part from the Input control are used "
                          "for this template.",
                          "* Edit this file to match your requirements.",
                          "*",
                      },
                      std::nullopt};
    // Names keep their order and are not merged when repeated. An empty selection leaves the
    // comment head alone.
    for (const std::string& name : names)
        t.lines.push_back(name + "," + std::string(instrumentId) + "," + std::string(stavesInPart));
    return t;
}

}  // namespace kiv::companions
