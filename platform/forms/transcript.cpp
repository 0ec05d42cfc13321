/*
 * Turns texts into words that fit on one transcript line, and keeps the lines in memory and, if a
 * file was given, on disk as well.
 */
#include "platform/forms/transcript.h"

#include <cstdio>
#include <fstream>

namespace kiv::forms {

std::string quote(std::string_view text) {
    std::string s = "\"";
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters.
        auto c = static_cast<unsigned char>(ch);
        if (c == '"')
            s += "\"\"";
        else if (c == '\r')
            s += "<CR>";
        else if (c == '\n')
            s += "<LF>";
        else if (c == '\t')
            s += "<TAB>";
        else if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "<%02X>", c);
            s += buf;
        } else {
            s += ch;
        }
    }
    return s + "\"";
}

std::string word(std::string_view text) {
    // An empty text is quoted, so it shows as "" instead of vanishing between two blanks.
    bool plain = !text.empty();
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == '"' || c == 0x7F || c == '#') plain = false;
    }
    return plain ? std::string(text) : quote(text);
}

std::string words(const std::vector<std::string>& list) {
    std::string s;
    for (const std::string& w : list) {
        if (!s.empty()) s += ' ';
        s += word(w);
    }
    return s;
}

Transcript::Transcript(std::filesystem::path file) : file_(std::move(file)) {}

void Transcript::write(const std::string& line) {
    text_ += line + "\n";
    if (!file_) return;
    // Opened for appending and closed again at each line, so lines that other processes add in
    // between are kept.
    std::ofstream out(*file_, std::ios::binary | std::ios::app);
    out << line << '\n';
}

}  // namespace kiv::forms
