// The modal services as real dialogs: message boxes with their icon and
// buttons, the input box, the open-file and folder dialogs. Texts are 1252.
#pragma once

#include "platform/dialogs.h"

#include <functional>
#include <optional>
#include <string>

class wxDialog;
class wxWindow;

namespace kiv::gui {

// `shown` is told of the box while it is up (for the layout report), and of null after.
using DialogWatch = std::function<void(wxDialog*)>;

platform::Answer showMessageBox(wxWindow* parent, const platform::MessageBoxRequest& request, const DialogWatch& shown);
std::optional<std::string> showInputBox(wxWindow* parent, const platform::InputBoxRequest& request,
                                        const DialogWatch& shown);
platform::OpenFileAnswer showOpenFile(wxWindow* parent, const platform::OpenFileRequest& request,
                                      const DialogWatch& shown);
std::optional<std::string> showFolderDialog(wxWindow* parent, const std::string& title, const std::string& initial);

}  // namespace kiv::gui
