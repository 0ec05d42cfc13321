/*
 * Fills the braces of a message's text in one pass from left to right, shows the result, then ends
 * the program or returns the answer as the message's ending says.
 */
#include "platform/message.h"

#include "platform/program_end.h"

namespace kiv::platform {

std::string fillMessage(std::string_view text, const MessageFields& fields) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        if (text[i] == '{') {
            for (const auto& [name, value] : fields) {
                // The second substr is reached only after the name has matched, which keeps its
                // start within the text; a start past the end would throw.
                if (text.substr(i + 1, name.size()) == name && text.substr(i + 1 + name.size(), 1) == "}") {
                    out += value;
                    i += name.size() + 2;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

Answer show(const Message& message, const MessageFields& fields) {
    Answer answer = message.text.empty() ? Answer::OK : msgBox(fillMessage(message.text, fields), message.style);
    if (message.ending == Ending::ByTheBox) endProgram();
    if (message.ending == Ending::Failed) endProgram(1);
    return answer;
}

void showAndEnd(const Message& message, const MessageFields& fields) {
    show(message, fields);
    // Reached only with Ending::None, since show does not come back from the other endings.
    endProgram(1);
}

}  // namespace kiv::platform
