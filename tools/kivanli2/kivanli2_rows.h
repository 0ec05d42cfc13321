// How KivAnli2 writes its sample pages: its row of the one codec, and its rows
// of the runners.
#pragma once

#include "common/launch/run_and_wait.h"
#include "common/music/variants.h"

namespace kivanli2 {

// Tables of 2000 items; code-16 items get Par12 = their text length; pages
// written with creator 0 and inches, and KivAnli2's open-failure message.
const kiv::music::MusicVariant& kivAnli2Music();

// ExecCmd: a failure shows "ExecCmd failed." and the caller goes on.
inline constexpr kiv::launch::ExecPolicy kExec{
    .onFailure = kiv::launch::OnFailure::Inform, .messageBefore = "ExecCmd failed.", .namesCommand = false};
// ShellAndWait: the tools' routing, ".BAT" through the ExecCmd above.
inline constexpr kiv::launch::ShellAndWaitOptions kShell{
    .routing = kiv::launch::kToolRouting, .exec = kExec, .runErrorLines = kiv::launch::kToolRunErrorLines};

}  // namespace kivanli2
