// The stand-in for outside programs (SCORE.EXE, PAGE.EXE, NOTEPAD.EXE, the
// companions, ...). Tests install this one program under the names they need
// (tests/testkit/recorder.h); each run appends one line to the log and then
// performs the effects its test gave for its name.
//
// Configuration: KIV_RECORDER names a host file of effect lines; the log is the
// host file of that name with ".log" appended. Without KIV_RECORDER the recorder
// does nothing and exits with 0.
//
// Log, one LF-ended line per run:   NAME|FOLDER|COMMAND
//   NAME     the program's name as started (argv[0] after its last "\" or "/")
//   FOLDER   the current folder, Windows form
//   COMMAND  the command text as received (argv[1], verbatim; it may hold "|")
//
// Effect lines:   NAME|effect|arguments   (NAME ignoring case, "*" for every name)
//   NAME|write|WINPATH|text     replace the file by text + CR LF
//   NAME|append|WINPATH|text    append text + CR LF, creating the file
//   NAME|copy|WINPATH|WINPATH   copy a file, source first
//   NAME|delete|WINPATH         remove a file
//   NAME|print|text             write text + CR LF to standard output
//   NAME|input|WINPATH          write what arrives on standard input, to its end
//   NAME|descriptors|WINPATH    write the numbers of the open descriptors above 2, blank-separated
//   NAME|exit|STATUS            end at once with STATUS (255 or -1: the failed status)
//   NAME|sleep|SECONDS          wait that long (a program that does not end in time)
// The lines of a name apply in file order. In paths and texts, %COMMAND% stands
// for the command text as the program reads it (leading blanks removed) and
// %FOLDER% for the current folder. Lines that are empty or begin with "#" are
// skipped. An effect that fails ends the recorder with status 98 and a message
// on standard error.
#include "platform/files.h"
#include "platform/program_start.h"
#include "platform/text_lines.h"
#include "platform/win_path.h"

#include <fcntl.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace kiv::platform;

constexpr int kEffectFailed = 98;

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string substituted(std::string text) {
    for (auto [name, value] : {std::pair<std::string, std::string>{"%COMMAND%", commandText()},
                               std::pair<std::string, std::string>{"%FOLDER%", currentFolder()}}) {
        for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
            text.replace(at, name.size(), value);
    }
    return text;
}

// Splits "a|b|rest" into at most `count` fields, the last one keeping its "|".
std::vector<std::string> fields(const std::string& line, std::size_t count) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (out.size() + 1 < count) {
        auto bar = line.find('|', start);
        if (bar == std::string::npos) break;
        out.push_back(line.substr(start, bar - start));
        start = bar + 1;
    }
    out.push_back(line.substr(start));
    return out;
}

// The descriptors this process holds beyond the standard streams (before it opens any).
std::string openDescriptors() {
    std::string list;
    for (int fd = 3; fd < 1024; ++fd)
        if (::fcntl(fd, F_GETFD) != -1) {
            if (!list.empty()) list += ' ';
            list += std::to_string(fd);
        }
    return list;
}

std::string standardInput() {
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) text.append(buffer, n);
    return text;
}

[[noreturn]] void fail(const std::string& line) {
    std::cerr << "recorder: effect failed: " << line << '\n';
    std::exit(kEffectFailed);
}

void perform(const std::string& effect, const std::string& args, const std::string& line) {
    auto a = fields(args, 2);
    auto path = [&](std::size_t i) { return i < a.size() ? substituted(a[i]) : std::string{}; };
    if (effect == "exit") std::exit(std::atoi(args.c_str()) & 0xFF);
    if (effect == "sleep") {
        std::this_thread::sleep_for(std::chrono::seconds(std::atoi(args.c_str())));
        return;
    }
    bool ok = false;
    if (effect == "print")
        ok = static_cast<bool>(std::cout << substituted(args) << "\r\n" << std::flush);
    else if (effect == "descriptors")
        ok = replaceFile(path(0), openDescriptors());
    else if (effect == "input")
        ok = replaceFile(path(0), standardInput());
    else if (effect == "write" && a.size() == 2)
        ok = replaceFile(path(0), substituted(a[1]) + "\r\n");
    else if (effect == "append" && a.size() == 2)
        ok = appendLine(path(0), substituted(a[1]));
    else if (effect == "copy" && a.size() == 2)
        ok = copyFile(path(0), path(1));
    else if (effect == "delete")
        ok = removeFile(path(0));
    if (!ok) fail(line);
}

}  // namespace

int main(int argc, char** argv) {
    startProgram(argc, argv);
    const char* config = std::getenv("KIV_RECORDER");
    if (!config || !*config) return 0;
    std::string raw = argc > 1 ? argv[1] : "";
    std::ofstream(std::string(config) + ".log", std::ios::app)
        << programName() << '|' << currentFolder() << '|' << raw << '\n';
    std::vector<std::string> lines;
    {
        std::ifstream in(config);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    std::string me = upper(programName());
    for (std::string line : lines) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto f = fields(line, 3);
        if (f.size() < 2 || (f[0] != "*" && upper(f[0]) != me)) continue;
        perform(f[1], f.size() > 2 ? f[2] : std::string{}, line);
    }
    return 0;
}
