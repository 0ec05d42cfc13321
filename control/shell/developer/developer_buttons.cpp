/*
 * Looks up a button name in a constant table and runs the tool paired with it, handing over as
 * much of the CounterLinks as that tool takes.
 */
#include "control/shell/developer/developer_buttons.h"

#include <array>

namespace kiv::shell {
namespace {

struct DeveloperButton {
    std::string_view name;
    // A plain function pointer, so the lambdas in kTools must capture nothing.
    void (*run)(const CounterLinks& links);
};

constexpr auto kTools = std::to_array<DeveloperButton>({
    {"cmdParens", [](const CounterLinks&) { cmdParens(); }},
    {"cmdM2", [](const CounterLinks& l) { cmdM2(l.shell); }},
    {"cmdCatconv", [](const CounterLinks& l) { cmdCatconv(l.shell); }},
    {"cmdCatconvOLD", [](const CounterLinks&) { cmdCatconvOLD(); }},
    {"cmdXlsconv", [](const CounterLinks& l) { cmdXlsconv(l.shell); }},
    {"cmdCount", [](const CounterLinks& l) { cmdCount(l); }},
    {"cmdBars", [](const CounterLinks& l) { cmdBars(l.shell); }},
});

}  // namespace

bool runDeveloperTool(std::string_view button, const CounterLinks& links) {
    // The name must match exactly, letter case included; the search ends at the first match.
    for (const DeveloperButton& tool : kTools)
        if (tool.name == button) {
            tool.run(links);
            return true;
        }
    return false;
}

}  // namespace kiv::shell
