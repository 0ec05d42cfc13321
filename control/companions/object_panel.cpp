/*
 * Builds and runs the dialog that edits the object staves of the note-input profile. The plus and
 * minus buttons change the profile through the object grid steps and then redraw everything, while
 * clef, stem and size clicks update the profile and their own control directly. redraw also
 * refreshes staves_, which the buttons and the final settling rely on. Leaving by Return or by the
 * window's box settles the bar-line stacking, has the profile written and shows the opener again.
 */
#include "control/companions/object_panel.h"

#include "control/companions/object_grid.h"
#include "control/services/form_parts.h"

#include "common/launch/help_and_engine.h"
#include "common/placement/panel_placement.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/forms/application.h"

#include <string>
#include <vector>

namespace kiv::companions {
namespace {

using forms::ControlDef;
using forms::Event;
using namespace forms::parts;

constexpr int kObjectHeight = 6660;
const Place kPanel{};
Place in(std::string frame) { return {std::move(frame), 0}; }

// Suffix of the per-voice control names: staff 2, voice 3 gives "2_3", as in "cmdObject2_3". Form,
// handlers and redraw must build the names alike.
std::string kv(int k, int v) { return std::to_string(k) + "_" + std::to_string(v); }
std::string n(int k) { return std::to_string(k); }

// Object staff 4 at the top, 1 at the bottom; input voice 1 at the top of a band.
int bandTop(int k) { return 300 + (4 - k) * 1140; }
// Staff 3, voice 2 lies at 300 + 1140 + 270 = 1710. Four rows of 270 take 1080, which fits the
// band height of 1140.
int rowTop(int k, int v) { return bandTop(k) + (v - 1) * 270; }

// Pairs each frame with the help topic that a click on it opens.
constexpr std::pair<const char*, const char*> kFrameTopics[] = {
    {"fraObjectClef", "KivInputClef"},         {"fraObjectMapsTo", "KivInputMapsTo"},
    {"fraObjectNrObject", "KivInputNrObject"}, {"fraObjectNrVoice", "KivInputNrVoice"},
    {"fraObjectSize", "KivInputSize"},         {"fraObjectStaff", "KivInputStaff"},
    {"fraObjectStemDir", "KivInputStemDir"},   {"fraObjectVoices", "KivInputVoices"}};

using kiv::platform::inform;

}  // namespace

// clang-format off
forms::FormDef objectForm() {
    std::vector<ControlDef> c{
        frame("fraObjectNrObject", "Number of object staves", kPanel, {120, 60, 3000, 600}),
        field("panObjectNumber", in("fraObjectNrObject"), {120, 240, 600, 285}),
        button("cmdObjectPlus", "+", in("fraObjectNrObject"), {840, 240, 400, 285}),
        button("cmdObjectMinus", "-", in("fraObjectNrObject"), {1320, 240, 400, 285}),
        frame("fraObjectNrVoice", "Number of voices", kPanel, {3240, 60, 3000, 600}),
        field("panObjectNumberVoices", in("fraObjectNrVoice"), {120, 240, 600, 285}),
        button("cmdVoicePlus", "+", in("fraObjectNrVoice"), {840, 240, 400, 285}),
        button("cmdVoiceMinus", "-", in("fraObjectNrVoice"), {1320, 240, 400, 285}),
        frame("fraObjectStaff", "Object staff", kPanel, {120, 720, 900, 4980}),
        frame("fraObjectSize", "staff size", kPanel, {1080, 720, 900, 4980}),
        frame("fraObjectClef", "Clef", kPanel, {2040, 720, 900, 4980}),
        frame("fraObjectVoices", "Voices", kPanel, {3000, 720, 900, 4980}),
        frame("fraObjectMapsTo", "maps to input voice", kPanel, {3960, 720, 1560, 4980}),
        frame("fraObjectStemDir", "Stem direction", kPanel, {5580, 720, 1500, 4980}),
    };
    // All four staves are created at once; nothing is added or removed later, redraw only shows
    // and hides.
    for (int k = 1; k <= 4; ++k) {
        c.push_back(label("panObjectObject" + n(k), n(k), in("fraObjectStaff"), {120, bandTop(k), 600, 255}));
        c.push_back(field("panObjectSize" + n(k), in("fraObjectSize"), {120, bandTop(k), 600, 285}));
        c.push_back(button("cmdObjectClef" + n(k), "TR", in("fraObjectClef"), {120, bandTop(k), 600, 285}));
        c.push_back(field("panObjectVoices" + n(k), in("fraObjectVoices"), {120, bandTop(k), 600, 285}));
        for (int v = 1; v <= 4; ++v) {
            // Each voice is shifted 340 to the right, so the cells form a staircase. The fourth
            // starts at 1140 and ends at 1440, inside the frame's width of 1560.
            c.push_back(hidden(field("panObjectMaps" + kv(k, v), in("fraObjectMapsTo"), {120 + (v - 1) * 340, rowTop(k, v), 300, 255})));
            c.push_back(hidden(button("cmdObject" + kv(k, v), "", in("fraObjectStemDir"), {120, rowTop(k, v), 1260, 255})));
        }
    }
    c.push_back(button("cmdObjectReturn", "&Return", kPanel, {5880, 5820, 1200, 375}));
    return {.name = "frmObject", .caption = "KivInput - define object staves", .clientWidth = 7200,
            .clientHeight = kObjectHeight, .controls = c};
}
// clang-format on

ObjectPanel::ObjectPanel(ObjectLinks links) : links_(std::move(links)), form_(objectForm()) {
    // The handlers capture this, so the panel must stay at its address for as long as its form can
    // raise events.
    form_.on(Event::Load, [this] { load(); });
    form_.on(Event::DblClick, [this] { services::call(links_.diagnostics); });
    // A close by the window's box counts as Return: the note-input panel expects the profile written.
    form_.on(Event::QueryUnload, [this](forms::EventArgs& e) {
        // Only a close by the user is handled here; leave() settles before it unloads the form and
        // shows the opener itself.
        if (e.unloadMode != forms::kUnloadByUser) return;
        settle();
        services::call(links_.opener.show);
    });
    for (int k = 1; k <= 4; ++k) {
        for (int v = 1; v <= 4; ++v)
            form_.on("cmdObject" + kv(k, v), Event::Click, [this, k, v] {
                forms::Control& b = form_["cmdObject" + kv(k, v)];
                b.setCaption(nextStemDirection(b.caption()));
                // The caption is the state the cycle steps from, and the profile must follow it.
                // The voice stays in use, so no count changes and no redraw is needed.
                links_.profile.staves[static_cast<std::size_t>(k)].voice[static_cast<std::size_t>(v)] = b.caption();
            });
        form_.on("cmdObjectClef" + n(k), Event::Click, [this, k] {
            forms::Control& b = form_["cmdObjectClef" + n(k)];
            b.setCaption(nextClef(b.caption()));
            links_.profile.staves[static_cast<std::size_t>(k)].clef = b.caption();
        });
        form_.on("panObjectSize" + n(k), Event::Click, [this, k] { askStaffSize(k); });
    }
    // Redraws only after a real change; a refused step leaves the screen as it is.
    auto step = [this](bool changed) {
        if (changed) redraw();
    };
    // staves_ is the count from the last redraw and is tested first, so at four staves the profile
    // is not touched.
    form_.on("cmdObjectPlus", Event::Click, [this, step] { step(staves_ < 4 && addObjectStaff(links_.profile)); });
    form_.on("cmdObjectMinus", Event::Click, [this, step] { step(staves_ > 1 && removeObjectStaff(links_.profile)); });
    form_.on("cmdVoicePlus", Event::Click, [this, step] {
        VoiceStep s = addVoice(links_.profile);
        // A step can refuse silently, so the message is shown only when there is one.
        if (s.refusal) inform(*s.refusal);
        step(s.changed);
    });
    form_.on("cmdVoiceMinus", Event::Click, [this, step] { step(removeVoice(links_.profile)); });
    for (const auto& [frame, topic] : kFrameTopics)
        form_.on(frame, Event::Click, [this, topic = topic] { launch::Help(topic, links_.shell.osCode); });
    form_.on("cmdObjectReturn", Event::Click, [this] { leave(); });
}

void ObjectPanel::load() {
    services::openPanel(form_, links_.shell, links_.opener.hide, kObjectHeight);
    // Fills the controls from the profile and sets staves_ before any button can use it.
    redraw();
}

void ObjectPanel::redraw() {
    const InputProfile& p = links_.profile;
    // Must come first, since the visibility of the rows below depends on it.
    staves_ = objectStaffCount(p);
    form_["panObjectNumber"].setText(std::to_string(staves_));
    form_["panObjectNumberVoices"].setText(std::to_string(voiceCount(p)));
    for (int k = 1; k <= 4; ++k) {
        const ObjectStaff& s = p.staves[static_cast<std::size_t>(k)];
        form_["panObjectSize" + n(k)].setText(vbPlain(s.size, Precision::Single));
        form_["cmdObjectClef" + n(k)].setCaption(s.clef);
        form_["panObjectVoices" + n(k)].setText(std::to_string(s.voiceCount));
        // Everything is blanked and hidden first, so cells of voices or staves removed since the
        // last draw do not linger.
        for (int v = 1; v <= 4; ++v) {
            form_["panObjectMaps" + kv(k, v)].setVisible(false);
            form_["panObjectMaps" + kv(k, v)].setText("");
            form_["cmdObject" + kv(k, v)].setVisible(false);
        }
    }
    for (int k = 1; k <= 4; ++k)
        for (int v = 1; v <= 4; ++v) {
            const std::string& voice = p.staves[static_cast<std::size_t>(k)].voice[static_cast<std::size_t>(v)];
            // An empty voice gets no number and no stem button.
            if (voice.empty()) continue;
            form_["panObjectMaps" + kv(k, v)].setText(n(v));
            form_["cmdObject" + kv(k, v)].setCaption(voice);
            form_["cmdObject" + kv(k, v)].setVisible(true);
        }
    for (int k = 1; k <= 4; ++k) {
        // Shows the first staves_ rows, which are the used ones as long as staves are used from 1
        // upward.
        bool shown = k <= staves_;
        for (const char* c : {"panObjectObject", "panObjectSize", "cmdObjectClef", "panObjectVoices"})
            form_[c + n(k)].setVisible(shown);
        if (shown)
            for (int v = 1; v <= 4; ++v) form_["panObjectMaps" + kv(k, v)].setVisible(true);
    }
}

void ObjectPanel::askStaffSize(int k) {
    // A cancelled box and an empty answer both become "0.7", which replaces the staff's earlier
    // size.
    std::string answer = platform::inputBox("Staff size", "KivInput", "0.7").value_or("");
    if (answer.empty()) answer = "0.7";
    double size = 0.7;
    if (!isNumericText(answer))
        inform("Size not numeric, assumed 0.7");
    else
        size = vbVal(answer);
    // Both limits are allowed themselves: 0.2 and 2.0 are kept, while 2.5 gives the message and
    // 0.7.
    if (size < 0.2 || size > 2.0) {
        inform("Size outside limits 0.2-2.0, assumed 0.7");
        size = 0.7;
    }
    ObjectStaff& s = links_.profile.staves[static_cast<std::size_t>(k)];
    s.size = static_cast<float>(size);
    // Only this field is refreshed, as the size affects no count and no visibility.
    form_["panObjectSize" + n(k)].setText(vbPlain(s.size, Precision::Single));
}

// The stacking the object staves allow, selected on the note-input panel, and
// the profile written.
void ObjectPanel::settle() {
    InputProfile& p = links_.profile;
    // The staves may have changed since the stacking was chosen: "21" with two staves left becomes
    // "1". It has to be settled before it is selected and written.
    p.barLineStack = settledBarLineStack(p.barLineStack, staves_);
    p.objectStaffCount = static_cast<std::int16_t>(staves_);
    // The callback is optional and is tested before the call.
    if (links_.selectStack) links_.selectStack(p.barLineStack);
    services::call(links_.writeProfile);
}

void ObjectPanel::leave() {
    // The profile is settled and written before the form goes, and the opener is shown last, when
    // its panel can already rely on the new values.
    settle();
    form_.unload();
    services::call(links_.opener.show);
}

}  // namespace kiv::companions
