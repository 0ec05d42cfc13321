/*
 * Runs the bar-number panel: it loads one music file at a time, draws its page, and lets the user
 * compute, correct and commit bar numbers and cue references. The constructor ties the form's
 * events to methods; load() prepares the file list and position() leads to each page. What is
 * drawn lives in picture_, whose elements also answer the mouse, and render() paints it. Bars and
 * rests live in links_.state and outlast a page change, while table_ holds the current file. Long
 * work lets window events run, so the commands test busy_ first.
 */
#include "control/bars/bar_panel.h"

#include "common/launch/help_and_engine.h"
#include "common/music/music_messages.h"
#include "common/music/rounding.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "control/bars/bar_commit.h"
#include "control/bars/bar_computation.h"
#include "control/bars/bar_dump.h"
#include "control/bars/bar_form.h"
#include "control/bars/bar_preparation.h"
#include "control/bars/cue_references.h"
#include "control/bars/first_bar_number.h"
#include "control/bars/instrument_id.h"
#include "control/services/diagnostics_box.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/palette.h"
#include "platform/program_end.h"

#include <cmath>
#include <optional>

namespace kiv::bars {
namespace {

using forms::Event;

// The window's height while the analysis frame shows; showStaves sets the height again for the
// page.
constexpr int kAnalysisHeight = 5000;
using kiv::forms::kWindowBackground;

// Two colour constants stand for system colours and are replaced by real ones before drawing;
// other values pass through.
int shownColor(int color) {
    if (color == kWindowColor) return kWindowBackground;
    if (color == kButtonTextColor) return kBlack;
    return color;
}

// The panel's commands wait while a stretch of work reads pages and lets the
// user's input in: a click would move to another page or start a second run.
class BusyStretch {
public:
    // The former value is kept and put back, so a stretch inside another does not free the
    // commands too early.
    explicit BusyStretch(bool& busy) : busy_(busy), was_(busy) { busy_ = true; }
    ~BusyStretch() { busy_ = was_; }
    // A copy would put the flag back a second time.
    BusyStretch(const BusyStretch&) = delete;
    BusyStretch& operator=(const BusyStretch&) = delete;

private:
    bool& busy_;
    bool was_;
};

// The right and bottom edges do not count, so a point on the border of two adjoining elements
// belongs to just one.
bool inside(const Element& e, double x, double y) {
    return x >= e.left && x < e.left + e.width && y >= e.top && y < e.top + e.height;
}

}  // namespace

BarPanel::BarPanel(BarLinks links) : links_(std::move(links)), form_(barForm()) {
    form_.on(Event::Load, [this] { load(); });
    // Covers only a close by the user; leave() and commit() unload the form themselves and show
    // the opener on their own.
    form_.on(Event::QueryUnload, [this](forms::EventArgs& e) {
        if (e.unloadMode == forms::kUnloadByUser) {
            picture_.clear();
            services::call(links_.opener.show);
        }
    });
    form_.on(Event::DblClick, [this] { services::DiagnosticsBox(links_.musicFolder, namesPath()); });
    form_.on(Event::MouseMove, [this] { status(""); });
    // Wraps a command so that busy_ is tested at the moment of the click, not when the handler is
    // set up.
    auto unlessBusy = [this](auto f) {
        return [this, f] {
            if (!busy_) f();
        };
    };
    form_.on("cmdPosBOF", Event::Click, unlessBusy([this] { position(1); }));
    form_.on("cmdPosEOF", Event::Click, unlessBusy([this] { position(static_cast<int>(files_.size())); }));
    // At the last file this loads the same file again; Prev does likewise at file 1.
    form_.on("cmdPosNxt", Event::Click, unlessBusy([this] {
                 position(currentFile_ < static_cast<int>(files_.size()) ? currentFile_ + 1 : currentFile_);
             }));
    form_.on("cmdPosPrev", Event::Click, unlessBusy([this] { position(currentFile_ > 1 ? currentFile_ - 1 : 1); }));
    form_.on("cmdBarGoto", Event::Click, unlessBusy([this] { goTo(); }));
    // List rows count from 0 and files from 1. With no row chosen the result is below 1 and
    // nothing happens, nor does picking the file already shown.
    form_.on("lstBarFiles", Event::Click, unlessBusy([this] {
                 forms::Control& list = form_["lstBarFiles"];
                 list.setVisible(false);
                 int chosen = list.listIndex() + 1;
                 if (chosen >= 1 && chosen != currentFile_) position(chosen);
             }));
    // showStaves left the first hidden staff in the button's tag. It is read before redraw(),
    // which may put the next one there.
    form_.on("cmdBarShowNxt", Event::Click, unlessBusy([this] {
                 form_["cmdBarShowTop"].setVisible(true);
                 topStaff_ = static_cast<std::int16_t>(vbVal(form_["cmdBarShowNxt"].tag()));
                 redraw();
             }));
    // topStaff_ returns to the highest staff of the page, which undoes the other two staff
    // buttons.
    form_.on("cmdBarShowTop", Event::Click, unlessBusy([this] {
                 form_["cmdBarShowTop"].setVisible(false);
                 unloadStaves();
                 topStaff_ = highestStaff_;
                 showStaves();
             }));
    form_.on("cmdBarShowOther", Event::Click, unlessBusy([this] { showOther(); }));
    form_.on("lstBarOther", Event::Click, unlessBusy([this] {
                 forms::Control& list = form_["lstBarOther"];
                 list.setVisible(false);
                 std::string chosen = list.text();
                 if (chosen == "Cancel" || chosen.empty()) return;
                 topStaff_ = static_cast<std::int16_t>(vbVal(chosen));
                 redraw();
             }));
    form_.on("mnuBarSmallest", Event::Click, unlessBusy([this] { zoom(300); }));
    // At 300 or less the spacing is passed on unchanged, and zoom then only closes the lists.
    form_.on("mnuBarDecrease", Event::Click,
             unlessBusy([this] { zoom(links_.staffSpacing > 300 ? links_.staffSpacing - 100 : links_.staffSpacing); }));
    form_.on("mnuBarIncrease", Event::Click, unlessBusy([this] { zoom(links_.staffSpacing + 100); }));
    form_.on("mnuBarColor", Event::Click, [this] { form_["fraBarColor"].setVisible(true); });
    form_.on("cmdBarCloseColor", Event::Click, [this] { form_["fraBarColor"].setVisible(false); });
    form_.on("mnuBarHelp", Event::Click, [this] { launch::Help("Bar numbering", links_.shell.osCode); });
    form_.on("mnuBarExit", Event::Click, unlessBusy([] { platform::endProgram(); }));
    form_.on("mnuBarReturn", Event::Click, unlessBusy([this] { leave(); }));
    form_.on("mnuBarCompute", Event::Click, unlessBusy([this] { compute(); }));
    form_.on("mnuBarCommitBC", Event::Click, unlessBusy([this] { commit(0); }));
    form_.on("mnuBarCommitB", Event::Click, unlessBusy([this] { commit(1); }));
    form_.on("mnuBarCommitC", Event::Click, unlessBusy([this] { commit(2); }));
    form_.on("cmdBarSetStartAt", Event::Click, unlessBusy([this] { setStartAt(); }));
    form_.on("cmdBarDump", Event::Click, unlessBusy([this] { dump(); }));
    form_.on("lstBarCues", Event::Click, unlessBusy([this] { cueListClick(); }));
    // Tests busy_ itself because unlessBusy wraps only handlers without arguments. Moving the
    // mouse just sets the status text and stays allowed.
    form_.on("picPage", Event::MouseDown, [this](forms::EventArgs& e) {
        if (!busy_ && e.button == forms::kLeftButton) pictureMouse(e, true);
    });
    form_.on("picPage", Event::MouseMove, [this](forms::EventArgs& e) { pictureMouse(e, false); });
}

std::string BarPanel::namesPath() const { return services::inStartFolder(links_.shell, names::kNamesFile); }

void BarPanel::status(const std::string& text) { form_["StatusBar1"].setCaption(text); }

// Starts the panel: the opener is hidden, the names become the file list, a start number is looked
// for, and the first page is shown. With no files it stops at a message before any of the
// analysis.
void BarPanel::load() {
    services::call(links_.opener.hide);
    links_.state.cueUpdateCount = 0;
    names::LoadNamesTable(links_.names, namesPath(), names::kSwitchboardNames,
                          [this](const std::string& path) { services::viewFile(links_.shell, path); });
    files_.clear();
    for (int i = 0; i < links_.names.count; ++i)
        files_.push_back(upperCase(links_.names.names[static_cast<std::size_t>(i)]));
    if (files_.empty()) {
        platform::inform("No files being processed. Hit OK to return.");
        return;
    }
    showAnalysisFrame();
    form_.show();
    AnalysisView view = analysisView();
    StartOffer offer;
    {
        // The block ends the stretch before the rest of load() goes on, so busy_ is back at its
        // old value when the first page is shown.
        BusyStretch stretch(busy_);
        offer = FindFirstBarNumber(files_, links_.state, table_, view);
    }
    if (offer.touched) {
        forms::Control& button = form_["cmdBarSetStartAt"];
        button.setVisible(false);
        // Without a value the button stays hidden. Otherwise the caption is for the user and the
        // tag keeps the plain number that setStartAt reads back.
        if (offer.value) {
            button.setCaption(startAtCaption(*offer.value));
            button.setTag(std::to_string(*offer.value));
            button.setVisible(true);
        }
    }
    form_["lblBarRenumberStartsAt"].setCaption(startsAtText(links_.state.options.start));
    form_["lblBarRenumberOption"].setCaption(numberOptionText(links_.state.options));
    form_["fraBarAnalyze"].setVisible(false);
    picture_.clear();
    // With the bar table empty, restMarkerClick refuses cue edits until the bars have been
    // computed.
    links_.state.bars.clear();
    links_.state.rests.clear();
    position(1);
}

// The callbacks hold this, so the view must not outlive the panel. Its doEvents lets clicks in,
// which is why callers set busy_ around the work.
AnalysisView BarPanel::analysisView() {
    return {
        .caption = [this](const std::string& s) { form_.setCaption(s); },
        .fileText = [this](const std::string& s) { form_["txtBarAnalyze"].setText(s); },
        .frameCaption = [this](const std::string& s) { form_["fraBarAnalyze"].setCaption(s); },
        .progress = [this](int p) { form_["ProgressBarAnalyzeBar"].setValue(p); },
        .doEvents = [] { forms::doEvents(); },
    };
}

void BarPanel::showAnalysisFrame() {
    form_.move(0, 0, form_.width(), kAnalysisHeight);
    forms::Control& frame = form_["fraBarAnalyze"];
    // Centres the frame: with a window 11700 wide and a frame of 6000, left is 2850.
    frame.setLeft((form_.width() - frame.width()) / 2);
    frame.setVisible(true);
    form_["ProgressBarAnalyzeBar"].setValue(0);
}

void BarPanel::leave() {
    unloadStaves();
    form_.unload();
    services::call(links_.opener.show);
}

// Takes a file number from 1; callers keep it within the list. FilePositioning must run before
// showStaves, which draws from the table and the staff limits it sets.
void BarPanel::position(int file) {
    if (files_.empty()) return;
    currentFile_ = static_cast<std::int16_t>(file);
    FilePositioning();
    setMoveButtons();
    showStaves();
}

void BarPanel::FilePositioning() {
    forms::BusyPointer busy;
    form_["cmdBarShowTop"].setVisible(false);
    currentMusicFile_ = files_[static_cast<std::size_t>(currentFile_ - 1)];
    form_.setCaption("KIV Bar number visualization - Processing file " + vbStr(currentFile_) + " of" +
                     vbStr(static_cast<double>(files_.size())) + " - " + currentMusicFile_);
    {
        // Loading calls doEvents while table_ is being filled; a command let in now would work on
        // half a page.
        BusyStretch stretch(busy_);
        loadForAnalysis(currentMusicFile_, links_.state.styles, links_.state.multibarAsPage, Preparation::Sorted,
                        table_, texts_,
                        {[this](int p) { form_["ProgressBarAnalyzeBar"].setValue(p); }, [] { forms::doEvents(); }});
    }
    form_.move(0, 0, form_.width(), form_.height());
    unloadStaves();
    int staves = 0;
    highestStaff_ = 0;
    // The limits start outside the expected range so that the first staff replaces both. Staves 1
    // and 3 give lowest 1, highest 3 and a count of 2.
    lowestStaff_ = 9999;
    for (const music::Item& item : table_.rows()) {
        if (item.par[1] != music::kStaffCode) continue;
        ++staves;
        std::int16_t n = music::roundTo16Clamped(item.par[2]);
        if (n > highestStaff_) highestStaff_ = n;
        if (n < lowestStaff_) lowestStaff_ = n;
    }
    // The busy pointer ends before a message box can open.
    busy.done();
    // Limits left at their start values mean that no staff was found. A page whose staff numbers
    // are all 0 or less also ends here, since highestStaff_ stays 0.
    if (highestStaff_ == 0 || lowestStaff_ == 9999) {
        platform::inform("Page has no staff. This page not visualized.");
        return;
    }
    form_["lblRenumBarStaves"].setCaption("Staves in current page:" + vbStr(staves) +
                                          "   Lowest = " + vbStr(lowestStaff_) + ". Highest =" + vbStr(highestStaff_));
    topStaff_ = highestStaff_;
}

void BarPanel::setMoveButtons() {
    const int n = static_cast<int>(files_.size());
    const int c = currentFile_;
    // First and Last are enough for two files; Prev, Next and Goto need at least three. On file 1
    // of 2 only Last is enabled, on file 2 of 3 all five are.
    bool first = c > 1, last = c < n, goTo = n >= 3;
    form_["cmdPosBOF"].setEnabled(first);
    form_["cmdPosPrev"].setEnabled(n >= 3 && c > 1);
    form_["cmdPosNxt"].setEnabled(n >= 3 && c < n);
    form_["cmdPosEOF"].setEnabled(last);
    form_["cmdBarGoto"].setEnabled(goTo);
}

// Empties the picture and, with it, the label of every bar entry, so that no entry keeps a label
// from a page no longer drawn.
void BarPanel::unloadStaves() {
    picture_.clear();
    for (BarEntry& e : links_.state.bars) e.label = kNone;
    render();
}

void BarPanel::redraw() {
    unloadStaves();
    showStaves();
}

// Rebuilds the picture for the current page from topStaff_ down. The window gets its size first
// because the drawing depends on its height; then come glyphs and staves, bar numbers, cues and
// finally render().
void BarPanel::showStaves() {
    forms::BusyPointer busy;
    // Both buttons are hidden first and come back only if this drawing leaves a staff out.
    form_["cmdBarShowNxt"].setVisible(false);
    form_["cmdBarShowOther"].setVisible(false);
    form_["lblBarInFile"].setCaption("Bar number in file (0)");
    picture_.firstHiddenStaff = 0;
    std::int64_t height = pictureHeight(links_.staffSpacing, highestStaff_);
    // 32767 is the largest signed 16-bit value. Above it the window keeps its height and the
    // staves are drawn as far as they go.
    if (height > 32767)
        platform::inform("Too many staves for display. Trying best effort.");
    else
        form_.setHeight(static_cast<int>(height));
    const int screenHeight = forms::app().screenHeight(), screenWidth = forms::app().screenWidth();
    // A window taller than the screen is cut to 700 less than the screen: at a screen height of
    // 12000 it becomes 11300.
    if (form_.height() > screenHeight) form_.setHeight(screenHeight - 700);
    form_.setWidth(screenWidth < kBarPanelWidth ? screenWidth : kBarPanelWidth);
    // Keeps the status bar on the bottom edge: an inner height of 6660 puts it at 6360.
    form_["StatusBar1"].move(0, std::max(form_.scaleHeight() - 300, 0), kBarPanelWidth, 300);
    PictureScale scale{topStaff_, links_.staffSpacing};
    drawGlyphsAndStaves(picture_, table_, texts_, scale, form_.height());
    // The numbers are worked out anew on each drawing, before ShowBarNumbers reads them. A stopped
    // computation blocks Commit.
    if (ComputeBarNumbers(links_.state.bars, links_.state.options, files_) == ComputeOutcome::Stopped)
        form_["mnuCommit"].setEnabled(false);
    ShowBarNumbers(picture_, links_.state.bars, currentFile_, scale);
    drawNumbersAndCues(picture_, table_, links_.state.styles, links_.state.rests, currentFile_, scale);
    form_["lblBarInFile"].setCaption(picture_.barsInFileText);
    busy.done();
    // The drawing step records a staff that did not fit; 0 means that all of them did.
    if (picture_.firstHiddenStaff != 0) {
        forms::Control& next = form_["cmdBarShowNxt"];
        next.setCaption("Show staff " + std::to_string(picture_.firstHiddenStaff) + " as highest");
        next.setTag(std::to_string(picture_.firstHiddenStaff));
        next.setVisible(true);
        form_["cmdBarShowOther"].setVisible(true);
    }
    render();
}

// The display list of the picture: the fixed scale, the staff strips beneath,
// then every other element in the order it was made, and the page number.
void BarPanel::render() {
    forms::Control& pic = form_["picPage"];
    pic.move(0, 0, kBarPanelWidth, std::max(form_.scaleHeight(), 0));
    forms::Drawing& d = pic.draw();
    d.clear();
    d.line(1000, 1000, 11000, 1000, kBlack);
    // The scale runs from 0 to 200 over 10000 units, so each step of 500 stands for 10. Ticks are
    // longest at 0, 100 and 200, and of middle length at 50 and 150.
    for (int x = 1000; x <= 11000; x += 500) {
        bool longTick = x == 1000 || x == 6000 || x == 11000;
        bool medium = x == 3500 || x == 8500;
        d.line(x, longTick ? 900 : 950, x, medium ? 1050 : 1000, kBlack);
    }
    auto text = [&d](double x, double y, const std::string& t, int color) {
        d.currentX = x, d.currentY = y;
        d.print(t, color, 195);
    };
    text(970, 1050, "0", kBlack);
    text(10860, 1050, "200", kBlack);
    text(120, 840, "staff (instr)", kBlack);
    auto box = [&](const Element& e) {
        // An element in the window colour is not filled, so whatever lies beneath it stays
        // visible.
        if (e.backColor != kWindowColor)
            d.box(e.left, e.top, e.left + e.width, e.top + e.height, shownColor(e.backColor), true);
        if (!e.text.empty()) text(e.left, e.top, e.text, shownColor(e.foreColor));
    };
    // Strips go first; painted later, their fill would cover the elements standing on them.
    for (const Element& e : picture_.elements())
        if (e.family == Family::StaffStrip) box(e);
    for (const Element& e : picture_.elements())
        if (e.family != Family::StaffStrip) box(e);
    const PageNumberLabel& page = picture_.pageNumber;
    if (page.visible) {
        d.box(page.left, page.top, page.left + 315, page.top + 180, kLightBlue, true);
        text(page.left, page.top, page.text, kBlack);
    }
}

// Handles both moving and clicking: a move only changes the status bar, a click goes to the method
// for the kind of element hit.
void BarPanel::pictureMouse(forms::EventArgs& e, bool click) {
    const Element* hit = nullptr;
    const auto& elements = picture_.elements();
    // Searches from the last element back, because later ones are painted on top. Strips and cue
    // labels are passed over, so the mouse reaches what lies beneath them.
    for (auto it = elements.rbegin(); it != elements.rend() && !hit; ++it)
        if (it->family != Family::StaffStrip && it->family != Family::CueLabel && inside(*it, e.x, e.y)) hit = &*it;
    if (!hit) {
        if (!click) status("");
        return;
    }
    if (!click) {
        if (hit->family == Family::NumberBox) {
            if (auto s = numberBoxStatus(picture_, links_.state.bars, currentFile_, hit->index)) status(*s);
        } else if (hit->pointer == kCrossPointer) {
            status("When bars have been computed, click on a whole rest to edit the Cue number.");
        }
        return;
    }
    // A disabled element still gives its status text above but takes no click.
    if (!hit->enabled) return;
    switch (hit->family) {
        case Family::NumberBox: numberBoxClick(hit->index); break;
        case Family::BarlinePiece: restMarkerClick(hit->index); break;
        case Family::StaffLabel: staffLabelClick(hit->index); break;
        default: break;
    }
}

// Refreshes the numbers after one entry was changed. Glyphs, staves and window size stay, which
// makes this lighter than redraw().
void BarPanel::recompute() {
    if (ComputeBarNumbers(links_.state.bars, links_.state.options, files_) == ComputeOutcome::Stopped)
        form_["mnuCommit"].setEnabled(false);
    ShowBarNumbers(picture_, links_.state.bars, currentFile_, {topStaff_, links_.staffSpacing});
    render();
}

void BarPanel::numberBoxClick(int index) {
    auto i = entryOfBox(links_.state.bars, currentFile_, index);
    // A refused toggle changes nothing, so there is nothing to compute again.
    if (i && !toggleCounting(links_.state.bars, *i)) return;
    recompute();
}

// Opens the cue list for a rest. Only a blue marker answers, and only while no list is open, since
// cueListClick relies on the one marker and entry remembered here.
void BarPanel::restMarkerClick(int index) {
    Element* marker = picture_.find(Family::BarlinePiece, index);
    forms::Control& list = form_["lstBarCues"];
    if (!marker || marker->backColor != kBlue || list.visible()) return;
    if (links_.state.bars.empty()) {
        platform::inform("Instrument cue references can be edited AFTER the Compute bars function.");
        return;
    }
    // The marker carries its numbers as text: staff, horizontal position and present cue.
    RestMarker rest{static_cast<float>(vbVal(marker->staffText)), static_cast<float>(vbVal(marker->toolTip)),
                    static_cast<float>(vbVal(marker->cueText))};
    auto cues = cueListFor(table_, links_.state.rests, currentFile_, rest);
    if (!cues) {
        platform::show({kNoBottomStaff, music::kCritical});
        return;
    }
    list.move(1000, marker->top + 500, 3500, 2000);
    list.clear();
    // The list goes 500 below the marker, or above it if there is no room. With the marker at 4000
    // in a window of 6660, 2000 + 4500 + 1000 is too much, so the list moves up to 1500.
    if (list.height() + list.top() + 1000 > form_.height()) {
        list.setTop(marker->top - list.height() - 500);
        // If it would then reach above the buttons, it goes back below and the window grows. A
        // marker at 2000 would give -500, so the list returns to 2500.
        if (list.top() < form_["cmdPosBOF"].top()) {
            list.setTop(marker->top + 500);
            form_.setHeight(form_.height() + 2000);
        }
    }
    for (const std::string& line : cues->lines) list.addItem(line);
    // The entry counts from 1; cueListClick subtracts 1 to reach the rest.
    cueRestEntry_ = cues->entry;
    list.setVisible(true);
    cueRestMarker_ = index;
    // Red marks the rest being edited and keeps it from answering another click; the choice turns
    // it blue again.
    marker->backColor = kRed;
    render();
}

void BarPanel::cueListClick() {
    forms::Control& list = form_["lstBarCues"];
    list.setVisible(false);
    // The marker is found again by its index, as no pointer is kept between the two clicks, and it
    // may be missing.
    Element* marker = picture_.find(Family::BarlinePiece, cueRestMarker_);
    if (marker) marker->backColor = kBlue;
    std::string line = list.text();
    auto value = applyCueChoice(links_.state, cueRestEntry_, line);
    // Without a value the choice changed nothing, and only the marker's colour is restored.
    if (value) {
        const RestEntry& rest = links_.state.rests[static_cast<std::size_t>(cueRestEntry_ - 1)];
        for (const Element& e : picture_.elements()) {
            // The label belongs to the rest if the staff is equal and the position differs by at
            // most 0.01; the position went through text, so exact equality cannot be counted on.
            if (e.family != Family::CueLabel || vbVal(e.staffText) != rest.staff ||
                std::fabs(vbVal(e.toolTip) - rest.hor) > 0.01)
                continue;
            Element* label = picture_.find(Family::CueLabel, e.index);
            // The marker keeps the new cue too, so the next click on it starts from this value.
            if (marker) marker->cueText = vbPlain(*value, Precision::Single);
            // Cue 0 is shown as an empty label.
            label->text = *value == 0 ? std::string() : vbPlain(*value, Precision::Single);
            break;
        }
    }
    render();
}

void BarPanel::staffLabelClick(int index) {
    Element* label = picture_.find(Family::StaffLabel, index);
    if (!label) return;
    forms::BusyPointer busy;
    auto caption = editInstrumentId(table_, label->text, currentMusicFile_, links_.state.backupSwitch);
    busy.done();
    if (!caption) return;
    // The label is looked up again after the edit. No result from the edit leaves the old caption
    // in place.
    picture_.find(Family::StaffLabel, index)->text = *caption;
    render();
}

// Reads all files into the bar and rest tables, numbers the bars and returns to the first file. If
// the tables could not be built, the menus stay as they were.
void BarPanel::compute() {
    forms::BusyPointer busy;
    unloadStaves();
    showAnalysisFrame();
    AnalysisView view = analysisView();
    bool built = false;
    {
        BusyStretch stretch(busy_);
        built = buildBarTables(files_, links_.state, table_, view);
    }
    form_["fraBarAnalyze"].setVisible(false);
    busy.done();
    if (!built) {
        position(1);
        return;
    }
    ComputeBarNumbers(links_.state.bars, links_.state.options, files_);
    form_["mnuBarCompute"].setEnabled(false);
    // Commit is enabled before position(), whose drawing computes once more and disables it if
    // that stops. The other way round, a stopped computation would leave Commit enabled.
    form_["mnuCommit"].setEnabled(true);
    position(1);
}

// The three menu entries pass 0, 1 and 2, which must match the values of CommitKind.
void BarPanel::commit(int kind) {
    CommitHooks hooks;
    hooks.view = analysisView();
    std::optional<forms::BusyPointer> hourglass;  // from the user's yes to the end of the commit
    // Runs once the user has agreed, so a refusal leaves the page untouched. It refers to the
    // local hourglass and must not be called after commit() returns.
    hooks.confirmed = [this, &hourglass] {
        busy_ = true;
        hourglass.emplace();
        showAnalysisFrame();
        unloadStaves();
        form_.show();
    };
    auto summary = commitFiles(static_cast<CommitKind>(kind), files_, links_.state, table_, hooks);
    // Cleared whether or not the user agreed. Without a summary the panel stays open; with one it
    // closes first and the text then appears over the opener.
    busy_ = false;
    if (!summary) return;
    form_.unload();
    services::call(links_.opener.show);
    platform::inform(*summary);
}

// Adopts the start number offered by load(). The offer then disappears, and since numbers computed
// before no longer fit, Compute is enabled again and Commit disabled.
void BarPanel::setStartAt() {
    forms::Control& button = form_["cmdBarSetStartAt"];
    std::string tag = button.tag();
    // The opener's own field is updated only if a callback for it was given.
    if (links_.setStartField) links_.setStartField(tag);
    adoptStartValue(links_.state, static_cast<std::int16_t>(vbVal(tag)));
    form_["lblBarRenumberStartsAt"].setCaption(startsAtText(links_.state.options.start));
    button.setVisible(false);
    unloadStaves();
    position(1);
    form_["mnuBarCompute"].setEnabled(true);
    form_["mnuCommit"].setEnabled(false);
}

void BarPanel::goTo() {
    forms::Control& list = form_["lstBarFiles"];
    list.setVisible(true);
    list.setWidth(5055);
    list.setHeight(2205);
    list.clear();
    // The rows keep the order of files_, because a click turns the row number straight into the
    // file number.
    for (const std::string& name : files_) list.addItem(name);
}

void BarPanel::showOther() {
    form_["cmdBarShowTop"].setVisible(true);
    forms::Control& list = form_["lstBarOther"];
    list.setVisible(true);
    list.setHeight(4000);
    list.clear();
    // Lists every number from the highest staff down to 1, whether or not the page has that staff:
    // a highest staff of 3 gives 3, 2, 1 and Cancel.
    for (int s = highestStaff_; s >= 1; --s) list.addItem(std::to_string(s));
    list.addItem("Cancel");
}

// Redraws only if the spacing changes, but closes the open lists in any case.
void BarPanel::zoom(std::int32_t spacing) {
    if (spacing != links_.staffSpacing) {
        links_.staffSpacing = spacing;
        redraw();
    }
    for (const char* list : {"lstBarCues", "lstBarFiles", "lstBarOther"}) form_[list].setVisible(false);
}

// The dump file exists only for the viewing: it is written, shown and removed. If it cannot be
// written, the program ends before the viewer is called.
void BarPanel::dump() {
    std::string path = services::inStartFolder(links_.shell, "KIVWRR.PRN");
    writeBarDump(path, links_.state.bars);
    services::viewFile(links_.shell, path);
    platform::removeFile(path);
}

}  // namespace kiv::bars
