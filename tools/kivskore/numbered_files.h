// Stepping through a numbered series of music files (PAGE05.MUS, PAGE06.MUS,
// ...): the numeric part that - and + step to the nearest existing file, and
// the trailing number that Push counts down. The two rules differ: - and +
// take the last run of digits before the last "." of the file name, Push the
// digits that end the name before its first ".".
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kivskore {

struct NumericPart {
    std::size_t start = 0;  // position in the whole name
    std::size_t width = 0;
    long value = 0;
};

std::optional<NumericPart> numericPart(const std::string& name);

// The name with its numeric part written as `number`, zero-padded to the
// part's width; nullopt when the number no longer fits that width.
std::optional<std::string> withNumber(const std::string& name, const NumericPart& part, long number);

enum class StepOutcome { Found, NoNumericPart, NoneBelow, NoneAbove, Cancelled };
struct StepResult {
    StepOutcome outcome = StepOutcome::NoNumericPart;
    std::string name;  // Found: the file found
};

// Steps by +1 or -1 from the name's number until a file exists. `waiting` runs
// after every miss (the panel shows its cancel label and lets events run) and
// gives true when the user cancelled.
StepResult stepToExisting(const std::string& name, int step, const std::function<bool(const std::string&)>& exists,
                          const std::function<bool()>& waiting);

// Push: the name numbered one below the first name; nullopt when its file
// name has no trailing number before its first "." or the number is 0.
struct PushCandidate {
    bool hasNumber = false;
    std::optional<std::string> name;
};
PushCandidate pushCandidate(const std::string& name);

}  // namespace kivskore
