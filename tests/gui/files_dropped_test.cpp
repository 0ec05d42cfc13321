// Files dropped from the desktop onto a control reach its OLEDragDrop handler as
// Windows paths through the drive map. Runs the graphical back end in this
// process, on a private X display, and drops through the control's drop target
// as the toolkit does when a file manager drops.
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/program_end.h"
#include "tests/gui/x_session.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <wx/dnd.h>
#include <wx/listbox.h>
#include <wx/toplevel.h>

#include <cstdlib>

namespace kiv::guitest {
namespace {

using namespace kiv::forms;

wxListBox* findList(wxWindow& window) {
    if (auto* list = dynamic_cast<wxListBox*>(&window)) return list;
    for (wxWindow* child : window.GetChildren())
        if (wxListBox* list = findList(*child)) return list;
    return nullptr;
}

TEST(FilesDropped, ReachTheControlAsWindowsPaths) {
    XSession x;
    ASSERT_TRUE(x.ok());
    testkit::ProgramFolder folder;
    folder.write("MUS/A.MUS", "a");
    folder.write("MUS/Caf\xC3\xA9.MUS", "b");  // a host name in UTF-8: a 1252 name on the Windows side
    ::setenv("DISPLAY", x.display().c_str(), 1);
    ASSERT_TRUE(graphicalDisplayAvailable());
    app().setBackend(makeGraphicalBackend());
    std::vector<std::string> dropped;
    {
        // clang-format off
        Form form({.name = "frmDrop", .caption = "Drop here", .clientWidth = 3000, .clientHeight = 2000,
                   .controls = {{.kind = Kind::ListBox, .name = "lstFiles", .left = 120, .top = 120, .width = 2500, .height = 1500},
                                {.kind = Kind::Timer, .name = "tmrGiveUp", .interval = 10000}}});
        // clang-format on
        form.on("lstFiles", Event::OLEDragDrop, [&](EventArgs& e) {
            dropped = e.files;
            form.unload();
        });
        form.on("tmrGiveUp", Event::Timer, [&] { form.unload(); });
        form.show();
        app().doEvents();
        wxListBox* list = nullptr;
        for (wxWindow* top : wxTopLevelWindows)
            if (!list) list = findList(*top);
        ASSERT_TRUE(list && list->GetDropTarget());
        wxArrayString files;
        files.Add(wxString::FromUTF8((folder.driveC() / "MUS" / "A.MUS").string()));
        files.Add(wxString::FromUTF8((folder.driveC() / "MUS" / "Caf\xC3\xA9.MUS").string()));
        static_cast<wxFileDropTarget*>(list->GetDropTarget())->OnDropFiles(10, 10, files);
        run();
    }
    app().backend().programEnded(0);
    app().setBackend(nullptr);
    EXPECT_EQ(dropped, (std::vector<std::string>{"C:\\MUS\\A.MUS", "C:\\MUS\\Caf\xE9.MUS"}));
}

}  // namespace
}  // namespace kiv::guitest
