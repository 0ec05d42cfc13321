// The checks of the project-options fields: an answer typed into a field's
// input box is tested and normalised before it goes into the field, so that
// KIVPROJ.PRO holds only values of the forms its readers expect.
#pragma once

#include <string>
#include <string_view>

namespace kiv::services {

struct Checked {
    bool accepted = false;
    std::string text;  // the normalised text, or the replacement on failure
    friend bool operator==(const Checked&, const Checked&) = default;
};

// A whole number in 0-99, 100-199, 1000-1099 or 1100-1199, in plain decimal
// ("05" gives "5"); "0" on failure.
Checked ValidateFontNumber(std::string_view text);
// A text prefix "_nn": one leading "_" dropped, "0"s put in front up to two
// characters, then a whole number 0-99 ("7", "07", "_7" give "_07"); no ",";
// "_00" on failure.
Checked ValidateTextPrefix(std::string_view text);
// A number above 0 and below 10; a leading "." gets a "0" in front (".8"
// gives "0.8"); "1" on failure.
Checked ValidateSizeValue(std::string_view text);

// The page- and bar-number sizes: the checked size with the 200 mark added
// ("1.1" gives "201.1", a refused answer "201").
Checked sizeWithMark(std::string_view text);
// The lyrics size: a negative number (a point size) stays as typed, anything
// else goes through ValidateSizeValue.
Checked lyricsSize(std::string_view text);
// The digits of the page number in file names: the whole part of the leading
// number, 1 to 7; "2" otherwise.
Checked pageNumberLength(std::string_view text);
// The preferred suffix: trimmed, cut to 3 characters, upper-cased; accepted
// when every character is A-Z or 0-9 (an empty suffix too).
Checked preferredSuffix(std::string_view text);

}  // namespace kiv::services
