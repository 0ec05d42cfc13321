// Items of the music tables for tests, by named codes and named parameters:
// staffItem(2).instrument(7) is a staff item (code 8) of staff 2 for instrument
// 7, barlineItem(1, 0).spans(2) a barline on staff 1 at 0 that reaches two
// staves, noteItem(1, 20).y(5) a note, textItem(1, 10, "Solo").size(1) a text;
// every parameter not named is 0. Each converts to a music::Item.
#pragma once

#include "common/music/item_table.h"

#include <string>
#include <utility>

namespace kiv::testkit {

template <class Self>
class NamedItem {
public:
    operator music::Item() const { return item_; }  // NOLINT: an item wherever one is taken
    music::Item item() const { return item_; }
    // A parameter this kind of item has no name for here.
    Self& par(std::size_t n, float value) { return set(n, value); }

protected:
    NamedItem(int code, float staff) {
        item_.setCode(static_cast<float>(code));
        item_.par[2] = staff;
    }
    void setText(std::string text) { item_.text = std::move(text); }
    Self& set(std::size_t par, float value) {
        item_.par[par] = value;
        return static_cast<Self&>(*this);
    }

private:
    music::Item item_;
};

class StaffItem : public NamedItem<StaffItem> {
public:
    explicit StaffItem(float staff) : NamedItem(music::kStaffCode, staff) {}
    StaffItem& x(float v) { return set(3, v); }           // Par3, the horizontal position
    StaffItem& offset(float v) { return set(4, v); }      // Par4, the vertical offset
    StaffItem& size(float v) { return set(5, v); }        // Par5
    StaffItem& length(float v) { return set(6, v); }      // Par6
    StaffItem& par8(float v) { return set(8, v); }        // Par8
    StaffItem& instrument(float v) { return set(9, v); }  // Par9, the instrument id
    StaffItem& system(float v) { return set(18, v); }     // Par18, the system number an analysis gives it
};

class BarlineItem : public NamedItem<BarlineItem> {
public:
    BarlineItem(float staff, float x) : NamedItem(music::kBarlineCode, staff) { set(3, x); }
    BarlineItem& spans(float v) { return set(4, v); }  // Par4, the staves it reaches down
    BarlineItem& type(float v) { return set(5, v); }   // Par5
};

class NoteItem : public NamedItem<NoteItem> {
public:
    NoteItem(float staff, float x) : NamedItem(music::kNoteCode, staff) { set(3, x); }
    NoteItem& y(float v) { return set(4, v); }     // Par4, the vertical position
    NoteItem& stem(float v) { return set(5, v); }  // Par5, the stem direction
};

class TextItem : public NamedItem<TextItem> {
public:
    TextItem(float staff, float x, std::string text) : NamedItem(music::kTextCode, staff) {
        set(3, x);
        setText(std::move(text));
    }
    TextItem& y(float v) { return set(4, v); }     // Par4, the vertical position
    TextItem& size(float v) { return set(6, v); }  // Par6, the size
};

inline StaffItem staffItem(float staff) { return StaffItem(staff); }
inline TextItem textItem(float staff, float x, std::string text) { return TextItem(staff, x, std::move(text)); }
inline NoteItem noteItem(float staff, float x) { return NoteItem(staff, x); }
inline BarlineItem barlineItem(float staff, float x) { return BarlineItem(staff, x); }

}  // namespace kiv::testkit
