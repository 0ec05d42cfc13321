/*
 * Connects the controls of the Staff and Text tabs to handlers that show, hide, enable and fill
 * other controls when clicked. Most handlers read the present value of their option instead of
 * assuming it, so the visible frames follow the form's state. The handlers keep a reference to the
 * form and run long after the wiring has returned, so the form has to outlive them. The checks of
 * typed values are attached last, from separate field tables for the two tabs.
 */
#include "staff_text_tabs.h"

#include "input_fields.h"

#include <initializer_list>
#include <string_view>

namespace kiv::editor {
namespace {

using forms::Event;

void showAll(forms::Form& f, std::initializer_list<std::string_view> controls, bool on) {
    for (std::string_view c : controls) f[c].setVisible(on);
}

bool selected(forms::Form& f, std::string_view c) { return f[c].value() == 1; }

// Both options share one handler that looks at the first of them, so exactly one of the two frames
// is visible after either click.
void staffTab(forms::Form& f) {
    auto mode = [&f] {
        bool set = selected(f, "optEditStaffInstrId");
        f["fraEditInstrId"].setVisible(set);
        f["fraEditInstrRemoveStaff"].setVisible(!set);
    };
    f.on("optEditStaffInstrId", Event::Click, mode);
    f.on("optEditStaffIRemove", Event::Click, mode);
    // Captured by value in the handlers below, because this local function object is gone once the
    // wiring returns.
    auto perStaff = [&f](bool on) {
        showAll(f, {"lblEditInstrIdStaff", "txtEditInstrIdStaff", "lblEditInstrId", "txtEditInstrId"}, on);
        showAll(f,
                {"lblEditInstrIdSystem", "txtEditInstrIdSystem", "lblEditInstrIdMultiple", "txtEditInstrIdMultiple",
                 "cmdDuo", "cmdAllOnes"},
                !on);
    };
    f.on("optEditStaffInstrIdPerStaff", Event::Click, [perStaff] { perStaff(true); });
    f.on("optEditStaffInstrIdPerSystem", Event::Click, [perStaff] { perStaff(false); });
    // In two-staff systems the lower staff gets id 2 and the upper id 1.
    f.on("cmdDuo", Event::Click, [&f] {
        f["txtEditInstrIdSystem"].setText("2");
        f["txtEditInstrIdMultiple"].setText("1/2,2/1");
    });
    // With one staff per system every staff has place 1, so the single pair 1/1 reaches all of
    // them.
    f.on("cmdAllOnes", Event::Click, [&f] {
        f["txtEditInstrIdSystem"].setText("1");
        f["txtEditInstrIdMultiple"].setText("1/1");
    });
}

// The chosen edit's frame shows at the place of the delete/modify frame; the other two hide.
void textEditFrames(forms::Form& f) {
    struct Edit {
        const char* option;
        const char* frame;
    };
    // Static, because the click handlers still walk this table after the function has returned.
    static constexpr Edit edits[] = {{"optEditGeneratePlate", "fraEditGeneratePlate"},
                                     {"optEditSearch", "fraEditTextSearch"},
                                     {"optEditDeleteModify", "fraEditTextDelete"}};
    for (const Edit& e : edits)
        f.on(e.option, Event::Click, [&f, e] {
            bool on = selected(f, e.option);
            forms::Control& place = f["fraEditTextDelete"];
            forms::Control& frame = f[e.frame];
            // The delete/modify frame is the fixed point: the other frames take over its left and
            // top on each click, while it only switches its own enabled state.
            if (frame.name() != place.name()) {
                frame.setLeft(place.left());
                frame.setTop(place.top());
            } else {
                frame.setEnabled(on);
            }
            // The clicked option's frame gets `on` and the others its opposite, so no two frames
            // overlap at the shared place.
            for (const Edit& other : edits) f[other.frame].setVisible(other.frame == e.frame ? on : !on);
        });
    // A deletion has no output font, so these controls belong to modifying only.
    auto output = [&f](bool on) {
        showAll(f, {"lblEditFontOutput", "txtEditFontOutput", "txtFontNameOutput", "chkEditModifyInclude"}, on);
    };
    f.on("optEditDeleteText", Event::Click, [output] { output(false); });
    f.on("optEditModifyText", Event::Click, [output] { output(true); });
}

void searchBoxes(forms::Form& f) {
    // Whole texts with their fonts take no filter, word rule or Verify.
    auto filters = [&f] {
        // Either filter alone blocks the whole-text search; it comes back only when both are off.
        f["chkSearchReplaceIncludeFont"].setEnabled(!selected(f, "chkEditSearchFont") &&
                                                    !selected(f, "chkEditSearchSize"));
    };
    f.on("chkEditSearchFont", Event::Click, [&f, filters] {
        f["txtEditSearchFont"].setVisible(selected(f, "chkEditSearchFont"));
        filters();
    });
    f.on("chkEditSearchSize", Event::Click, [&f, filters] {
        showAll(f, {"txtEditSearchSize", "lblEditSearchMargin", "txtEditSearchMargin"},
                selected(f, "chkEditSearchSize"));
        filters();
    });
    // The other half of the mutual exclusion: while whole texts are searched, the filters cannot
    // be switched on.
    f.on("chkSearchReplaceIncludeFont", Event::Click, [&f] {
        bool whole = selected(f, "chkSearchReplaceIncludeFont");
        for (const char* c : {"chkReplaceWholeWord", "chkEditSearchFont", "chkEditSearchSize", "chkEditVerify"})
            f[c].setEnabled(!whole);
    });
    // Exactly the position box of the chosen placement shows.
    auto placement = [&f](bool center) {
        showAll(f, {"lblEditGeneratePlateMid", "txtEditGeneratePlateMid"}, center);
        showAll(f, {"lblEditGeneratePlateRight", "txtEditGeneratePlateRight"}, !center);
    };
    // The helper takes "centered" as its argument, so the Sides option passes its own state
    // reversed.
    f.on("optEditPlateCenter", Event::Click, [&f, placement] { placement(selected(f, "optEditPlateCenter")); });
    f.on("optEditPlateSides", Event::Click, [&f, placement] { placement(!selected(f, "optEditPlateSides")); });
}

}  // namespace

// Only the staff fields depend on the staff range; the text fields have fixed rules.
void wireStaffAndTextTabs(forms::Form& f, int staffRange) {
    staffTab(f);
    textEditFrames(f);
    searchBoxes(f);
    wireInputFields(f, staffFields(staffRange));
    wireInputFields(f, textFields());
}

}  // namespace kiv::editor
