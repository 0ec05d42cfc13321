/*
 * Checks the column rules of the theme panel and the lines of the duration profile, both as plain
 * functions without opening a form.
 */
#include "control/companions/thema_panel.h"
#include "control/companions/check_panel.h"

#include <gtest/gtest.h>

namespace kiv::companions {
namespace {

TEST(ThemaColumns, TheFirstFailingCheckIsNamed) {
    struct Case {
        std::vector<std::string> texts;
        std::optional<std::string> refusal;
    };
    // The first row shows that 200 is still allowed. The fourth has three faults at once, a
    // non-numeric text, a negative value and one above 200, and expects just the first check's
    // message.
    const Case cases[] = {
        {{"0.00", "95.00", "110.00", "200.00"}, std::nullopt},
        {{"0", "95", "95", "200"}, "Columns overlap"},
        {{"10", "10", "110", "200"}, "right column position conflicts with left end"},
        {{"abc", "-5", "110", "300"}, "Non-numeric values in column positions"},
        {{"-1", "95", "110", "200"}, "Some negative position"},
        {{"0", "95", "110", "200.5"}, "Some position above 200"},
    };
    for (const Case& c : cases) EXPECT_EQ(columnRefusal(c.texts), c.refusal) << c.texts[0] << " " << c.texts[1];
}

TEST(DurationProfile, ItsThreeLines) {
    EXPECT_EQ(durationProfileLines(true, true, "12-21-2026,10:00:00"),
              (std::vector<std::string>{"* KIVDUR.PRO created 12-21-2026,10:00:00", "Voices=2",
                                        "SuppressVerticalError=YES"}));
    EXPECT_EQ(durationProfileLines(false, false, "s")[2], "SuppressVerticalError=NO");
}

}  // namespace
}  // namespace kiv::companions
