/*
 * Tells whether writing a result file would land on a file the run reads, by looking up the
 * output's file identity in a map from identity to the input's name as given. The backup side
 * settles clashes with inputs once, in its constructor, but looks for clashes between backups when
 * asked. So made(i) has to follow each written backup for later refusals to see it.
 */
#include "platform/run_inputs.h"

namespace kiv::platform {

RunInputs::RunInputs(const std::vector<std::string>& winPaths) {
    for (const std::string& path : winPaths) add(path);
}

void RunInputs::add(std::string_view winPath) {
    // try_emplace keeps the first name when two inputs reach one file, so a later spelling of it
    // is not the one reported.
    if (auto identity = fileIdentity(winPath)) inputs_.try_emplace(*identity, winPath);
}

std::optional<std::string> RunInputs::replacedBy(std::string_view output) const {
    if (inputs_.empty()) return std::nullopt;
    auto identity = fileIdentity(output);
    if (!identity) return std::nullopt;
    auto found = inputs_.find(*identity);
    if (found == inputs_.end()) return std::nullopt;
    return found->second;
}

std::optional<RunInputs::Clash> RunInputs::firstClash(const std::vector<std::string>& outputs) const {
    for (const std::string& output : outputs)
        if (auto input = replacedBy(output)) return Clash{output, *input};
    return std::nullopt;
}

RunBackups::RunBackups(const std::vector<std::string>& inputs, const std::vector<std::string>& backups)
    : inputs_(inputs), backups_(backups) {
    RunInputs selected(inputs);
    // One entry is pushed per backup, empty when it hits no input, so replacesInput_[i] stays in
    // step with backups_[i].
    for (const std::string& backup : backups) replacesInput_.push_back(selected.replacedBy(backup));
}

std::optional<RunBackups::Refusal> RunBackups::refusal(std::size_t i) const {
    if (replacesInput_[i]) return Refusal{*replacesInput_[i]};
    // The identity is taken now and not at the start, because a backup made earlier in the run may
    // have created the file this name reaches.
    auto identity = fileIdentity(backups_[i]);
    if (!identity) return std::nullopt;
    auto found = made_.find(*identity);
    if (found == made_.end()) return std::nullopt;
    return Refusal{inputs_[found->second], true};
}

void RunBackups::made(std::size_t i) {
    // Storing the index lets refusal name the input: if backups 0 and 1 reach one file, then after
    // made(0) refusal(1) gives inputs_[0] with madeInThisRun true.
    if (auto identity = fileIdentity(backups_[i])) made_.insert_or_assign(*identity, i);
}

std::string replacesInputText(std::string_view output, std::string_view input) {
    return "The output file " + std::string(output) + " would replace its input " + std::string(input) + ".";
}

std::optional<std::string> outputsOverInputs(const std::vector<std::string>& inputs,
                                             const std::vector<std::string>& outputs) {
    auto clash = RunInputs(inputs).firstClash(outputs);
    if (!clash) return std::nullopt;
    return replacesInputText(clash->output, clash->input) + "\r\nNothing was written.";
}

}  // namespace kiv::platform
