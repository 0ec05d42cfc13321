// The recorder stand-in (tests/standins/recorder.cpp) in a test's program
// folder: install it under the names of outside programs, give it effects, read
// what every run saw.
#pragma once

#include "tests/testkit/program_folder.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kiv::testkit {

struct RecordedRun {
    std::string program;      // as started
    std::string folder;       // its current folder, Windows form
    std::string commandText;  // as received, verbatim
    friend bool operator==(const RecordedRun&, const RecordedRun&) = default;
};

class Recorder {
public:
    // Sets KIV_RECORDER to a fresh configuration in the folder's tree (restored when it goes).
    explicit Recorder(const ProgramFolder& folder);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // The recorder's executable (KIV_RECORDER_PATH).
    static std::filesystem::path executable();

    // Installs the recorder as a program: a bare name lands in the program folder
    // (C:\KIV), a Windows path where it names ("C:\SCORE\SCORE.EXE").
    void install(const std::string& program) const;
    // Adds an effect line for a program: effect("SCORE.EXE", "write|C:\\KIV\\A.TXT|text").
    void effect(const std::string& program, const std::string& effect) const;
    // Every run so far, in order.
    std::vector<RecordedRun> runs() const;
    // The runs of the programs whose name holds `program`, in order.
    std::vector<RecordedRun> runsOf(const std::string& program) const;

private:
    std::filesystem::path config_;
    std::optional<std::string> previous_;
};

}  // namespace kiv::testkit
