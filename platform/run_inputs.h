// The files a run reads, known by what they are on disk, so that no result file
// is written over one of them: two paths name one file when they reach the same
// device and inode, whatever their spelling (case, ".", "..", doubled
// separators, symbolic and hard links).
#pragma once

#include "platform/files.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::platform {

class RunInputs {
public:
    RunInputs() = default;
    explicit RunInputs(const std::vector<std::string>& winPaths);
    // A path that reaches no regular file is no input to keep (it holds nothing to lose).
    void add(std::string_view winPath);
    // The input, as it was named, that writing `output` would replace; nullopt when none.
    std::optional<std::string> replacedBy(std::string_view output) const;
    // The first of `outputs` that would replace an input, with that input.
    struct Clash {
        std::string output;
        std::string input;
    };
    std::optional<Clash> firstClash(const std::vector<std::string>& outputs) const;

private:
    std::map<FileIdentity, std::string> inputs_;
};

// The backups of a run over its inputs, each one a result file too. What each
// backup name reaches is looked at when the run starts, before anything is
// written (a rewrite in place gives a file a new identity): a backup that would
// replace one of the inputs is refused, and so is one whose name holds a
// backup made earlier in the same run.
class RunBackups {
public:
    // backups[i] is the backup of inputs[i].
    RunBackups(const std::vector<std::string>& inputs, const std::vector<std::string>& backups);
    // Why the backup of input `i` may not be written; nullopt: it may.
    struct Refusal {
        std::string replaced;  // the input, or the input whose backup stands there
        bool madeInThisRun = false;
    };
    std::optional<Refusal> refusal(std::size_t i) const;
    // The backup of input `i` is written.
    void made(std::size_t i);

private:
    std::vector<std::string> inputs_, backups_;
    std::vector<std::optional<std::string>> replacesInput_;
    std::map<FileIdentity, std::size_t> made_;
};

// The refusal's first line: "The output file <output> would replace its input <input>."
std::string replacesInputText(std::string_view output, std::string_view input);
// The refusal of a run whose output would replace one of its inputs, told before
// anything is written: that line, then "Nothing was written."; nullopt when no
// output is an input.
std::optional<std::string> outputsOverInputs(const std::vector<std::string>& inputs,
                                             const std::vector<std::string>& outputs);

}  // namespace kiv::platform
