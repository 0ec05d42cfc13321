/*
 * Shows each modal request as a wxWidgets dialog on the stack and turns the toolkit's result back
 * into the platform's types. Texts pass through toWx and fromWx, folders and chosen files through
 * hostFolder and windowsPath. A message box carries its answer in the id of the pressed button, so
 * building the buttons and reading the result depend on the same offset. Where a watcher is taken,
 * a Watching object is declared after the dialog: it is destroyed first, while the dialog it
 * reports still exists.
 */
#include "platform/gui/gui_dialogs.h"

#include "platform/gui/gui_text.h"
#include "platform/gui/wx_text.h"
#include "platform/win_path.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace kiv::gui {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

// Starting above wxID_HIGHEST keeps these ids apart from the stock ones such as wxID_OK, to which
// wxDialog attaches behaviour of its own.
constexpr int kAnswerId = wxID_HIGHEST + 100;  // a button's id: this + its answer
constexpr int kTextWidth = 420;                // where the texts of the boxes wrap

// The order is that of the buttons from left to right, and the one defaultButton counts in. The
// list must not be empty, since MessageBox clamps the default button to the range from 1 to its
// size.
std::vector<Answer> answersOf(Buttons b) {
    switch (b) {
        case Buttons::OKCancel: return {Answer::OK, Answer::Cancel};
        case Buttons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
        case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
        case Buttons::YesNo: return {Answer::Yes, Answer::No};
        case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
        default: return {Answer::OK};
    }
}

// The ampersand marks the access key of the button.
const char* labelOf(Answer a) {
    switch (a) {
        case Answer::OK: return "OK";
        case Answer::Cancel: return "Cancel";
        case Answer::Abort: return "&Abort";
        case Answer::Retry: return "&Retry";
        case Answer::Ignore: return "&Ignore";
        case Answer::Yes: return "&Yes";
        case Answer::No: return "&No";
    }
    return "?";
}

// An empty id means no icon; MessageBox then leaves the bitmap out of its layout.
wxArtID artOf(Icon icon) {
    switch (icon) {
        case Icon::Critical: return wxART_ERROR;
        case Icon::Question: return wxART_QUESTION;
        case Icon::Exclamation: return wxART_WARNING;
        case Icon::Information: return wxART_INFORMATION;
        default: return wxArtID();
    }
}

// Escape and the close box answer Cancel where there is one, OK where it is
// the only button; Yes/No and Abort/Retry/Ignore boxes must be answered.
std::optional<Answer> escapeOf(const std::vector<Answer>& answers) {
    for (Answer a : answers)
        if (a == Answer::Cancel) return a;
    // Yes/No has two answers and no Cancel, so it falls through to nullopt; a lone OK is returned
    // here.
    if (answers.size() == 1) return answers.front();
    return std::nullopt;
}

// A parent that is hidden, itself or through an ancestor, is dropped, so that a box is not tied to
// a window the user cannot see.
wxWindow* usableParent(wxWindow* parent) { return parent && parent->IsShownOnScreen() ? parent : nullptr; }

// Tells the watcher of a box while it is up: when the toolkit is idle, and now
// and then for the native dialogs, whose own loop sends no idle events.
struct Watching {
    // The handlers bound here capture this object, and the watcher is held by reference: the
    // object must stay in place, and the watcher must outlive it. The timer sends its events to
    // the dialog, which is why they are bound there.
    Watching(const DialogWatch& watch, wxDialog& dialog) : watch_(watch), timer_(&dialog) {
        // Calling an empty std::function throws, so without a watcher nothing is bound and the
        // timer stays stopped.
        if (!watch_) return;
        // This first call comes before ShowModal, so the watcher knows the dialog before its loop
        // starts.
        watch_(&dialog);
        dialog.Bind(wxEVT_IDLE, [this, &dialog](wxIdleEvent& e) {
            // Skip passes the event on, so the toolkit's own idle work still gets done.
            e.Skip();
            watch_(&dialog);
        });
        dialog.Bind(wxEVT_TIMER, [this, &dialog](wxTimerEvent&) { watch_(&dialog); });
        timer_.Start(kWatchMs);
    }
    ~Watching() {
        // The timer stops before the watcher is told null, so no tick can report the dialog again
        // afterwards.
        timer_.Stop();
        if (watch_) watch_(nullptr);
    }
    static constexpr int kWatchMs = 200;
    const DialogWatch& watch_;
    wxTimer timer_;
};

// Puts the icon beside the text and a centred row of buttons below. Its modal result is kAnswerId
// plus the answer, whether it ends by a button, by Escape or by the close box.
class MessageBox : public wxDialog {
public:
    // The base class needs its style before escape_ can be set, so the escape answer is worked out
    // here and again in the body. Without one the box gets no close box.
    MessageBox(wxWindow* parent, const platform::MessageBoxRequest& r)
        : wxDialog(parent, wxID_ANY, toWx(r.title.empty() ? platform::applicationTitle() : r.title), wxDefaultPosition,
                   wxDefaultSize, wxCAPTION | (escapeOf(answersOf(r.buttons)) ? wxCLOSE_BOX | wxSYSTEM_MENU : 0)) {
        std::vector<Answer> answers = answersOf(r.buttons);
        escape_ = escapeOf(answers);
        auto* body = new wxBoxSizer(wxHORIZONTAL);
        wxArtID art = artOf(r.icon);
        if (!art.empty())
            body->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(art, wxART_MESSAGE_BOX)), 0,
                      wxALL | wxALIGN_TOP, 12);
        auto* text = new wxStaticText(this, wxID_ANY, toWx(boxText(r.prompt)));
        // Wrapping changes the size of the text, so it has to happen before SetSizerAndFit
        // measures the contents.
        text->Wrap(kTextWidth);
        body->Add(text, 1, wxALL | wxALIGN_CENTER_VERTICAL, 12);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        // The request counts buttons from 1, and numbers out of range go to the nearest end: in a
        // Yes/No box 2 gives index 1 (No), 5 also gives 1, and 0 gives 0.
        int chosen = std::clamp(r.defaultButton, 1, static_cast<int>(answers.size())) - 1;
        for (size_t i = 0; i < answers.size(); ++i) {
            auto* button = new wxButton(this, kAnswerId + static_cast<int>(answers[i]), labelOf(answers[i]),
                                        wxDefaultPosition, wxSize(75, 25));
            row->Add(button, 0, wxALL, 4);
            if (static_cast<int>(i) == chosen) {
                button->SetDefault();
                button->SetFocus();
            }
        }
        auto* all = new wxBoxSizer(wxVERTICAL);
        all->Add(body, 1, wxEXPAND);
        all->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 8);
        SetSizerAndFit(all);
        // With wxID_NONE the Escape key does nothing. Left at its default, wxDialog would look for
        // a button to press by itself.
        SetEscapeId(escape_ ? kAnswerId + static_cast<int>(*escape_) : wxID_NONE);
        // One handler serves all the buttons, because the id already says which answer was given.
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { EndModal(e.GetId()); });
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
            // Closing gives the same result as Escape; where an answer is compulsory the close is
            // vetoed and the box stays up.
            if (escape_)
                EndModal(kAnswerId + static_cast<int>(*escape_));
            else if (e.CanVeto())
                e.Veto();
        });
        CentreOnScreen();
    }

private:
    std::optional<Answer> escape_;
};

// Uses the stock ids wxID_OK and wxID_CANCEL, so wxDialog ends the modal loop itself and no
// handlers are bound here.
class InputBox : public wxDialog {
public:
    InputBox(wxWindow* parent, const platform::InputBoxRequest& r)
        : wxDialog(parent, wxID_ANY, toWx(r.title.empty() ? platform::applicationTitle() : r.title)) {
        auto* top = new wxBoxSizer(wxHORIZONTAL);
        auto* prompt = new wxStaticText(this, wxID_ANY, toWx(boxText(r.prompt)));
        // Narrower than the box texts, 320 instead of 420, to leave room for the column of buttons
        // beside the prompt.
        prompt->Wrap(kTextWidth - 100);
        top->Add(prompt, 1, wxALL, 10);
        auto* buttons = new wxBoxSizer(wxVERTICAL);
        auto* ok = new wxButton(this, wxID_OK, "OK", wxDefaultPosition, wxSize(75, 25));
        buttons->Add(ok, 0, wxALL, 4);
        buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel", wxDefaultPosition, wxSize(75, 25)), 0, wxALL, 4);
        top->Add(buttons, 0, wxALL, 6);
        text_ = new wxTextCtrl(this, wxID_ANY, toWx(r.defaultText), wxDefaultPosition, wxSize(kTextWidth - 40, 23));
        auto* all = new wxBoxSizer(wxVERTICAL);
        all->Add(top, 1, wxEXPAND);
        all->Add(text_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
        SetSizerAndFit(all);
        ok->SetDefault();
        text_->SetFocus();
        // With the default text selected, the first key typed replaces it.
        text_->SelectAll();
        SetEscapeId(wxID_CANCEL);
        CentreOnScreen();
    }
    std::string text() const { return fromWx(text_->GetValue()); }

private:
    wxTextCtrl* text_;
};

// The folder a dialog opens in: the one asked for, or the nearest folder above it that exists.
wxString hostFolder(const std::string& winFolder) {
    // An empty folder name stands for the program's current folder.
    std::filesystem::path host = platform::toHost(winFolder.empty() ? platform::currentFolder() : winFolder);
    // With an error code, a folder that cannot be examined counts as missing instead of throwing.
    // The climb stops at the root at the latest: if only /a exists, /a/b/c becomes /a/b and then
    // /a.
    std::error_code ec;
    while (host.has_relative_path() && !std::filesystem::is_directory(host, ec)) host = host.parent_path();
    return wxString::FromUTF8(host.string());
}

// The entries of a filter ("Music (*.MUS)|*.MUS|All (*.*)|*.*"): their number.
int filterEntries(const std::string& filter) {
    // Descriptions and patterns alternate, so the example's three bars give (3 + 1) / 2 = 2. A
    // trailing bar adds no entry: two bars give 1. A filter without a bar gives 0, and
    // showOpenFile then leaves the index alone.
    return filter.empty() ? 0 : static_cast<int>((std::count(filter.begin(), filter.end(), '|') + 1) / 2);
}

std::string windowsPath(const wxString& host) { return platform::toWindows(std::filesystem::path(host.utf8_string())); }

}  // namespace

Answer showMessageBox(wxWindow* parent, const platform::MessageBoxRequest& request, const DialogWatch& shown) {
    MessageBox box(usableParent(parent), request);
    Watching watching(shown, box);
    // Takes off the offset that the button ids were given.
    return static_cast<Answer>(box.ShowModal() - kAnswerId);
}

std::optional<std::string> showInputBox(wxWindow* parent, const platform::InputBoxRequest& request,
                                        const DialogWatch& shown) {
    InputBox box(usableParent(parent), request);
    Watching watching(shown, box);
    // Cancelling gives nullopt, which the caller can tell from an empty text confirmed with OK.
    if (box.ShowModal() != wxID_OK) return std::nullopt;
    return box.text();
}

platform::OpenFileAnswer showOpenFile(wxWindow* parent, const platform::OpenFileRequest& request,
                                      const DialogWatch& shown) {
    long style = wxFD_OPEN | wxFD_FILE_MUST_EXIST | (request.multiSelect ? wxFD_MULTIPLE : 0);
    wxFileDialog dialog(usableParent(parent), toWx(request.title.empty() ? "Open" : request.title),
                        hostFolder(request.initialFolder), wxString(), toWx(dialogFilter(request.filter)), style);
    // The filter entry asked for (counted from 1) is the one shown first.
    if (int entries = filterEntries(request.filter); entries > 0)
        dialog.SetFilterIndex(std::clamp(request.filterIndex, 1, entries) - 1);
    // Goes back with its initial values when the dialog ends in anything but OK.
    platform::OpenFileAnswer answer;
    Watching watching(shown, dialog);
    if (dialog.ShowModal() != wxID_OK) return answer;
    wxArrayString paths;
    dialog.GetPaths(paths);
    for (const wxString& path : paths) answer.files.push_back(windowsPath(path));
    // An OK that brings no file counts as cancelled.
    answer.cancelled = answer.files.empty();
    return answer;
}

// Takes no watcher, so this dialog is not reported while it is up.
std::optional<std::string> showFolderDialog(wxWindow* parent, const std::string& title, const std::string& initial) {
    wxDirDialog dialog(usableParent(parent), toWx(title.empty() ? "Browse for Folder" : title), hostFolder(initial),
                       wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return windowsPath(dialog.GetPath());
}

}  // namespace kiv::gui
