// The export's date and time pictures as the format dialog joins them into one
// text and parts a chosen item again.

#include "export/DateTimePictures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ombrix {
namespace {

TEST(DateTimePictures, ChosenTextPartsIntoDateAndTime) {
    struct Case {
        const char* joined;
        std::optional<DateTimePictures> parts;
    };
    const Case cases[] = {
        {"yy-mm-dd hh:mm:ss", DateTimePictures{"yy-mm-dd", "hh:mm:ss"}},
        {"dd.mm.yy hh:mm:ss", DateTimePictures{"dd.mm.yy", "hh:mm:ss"}},
        // Pictures of other lengths part at the blank, not at a fixed place.
        {"dd.mm.yyyy h:nn", DateTimePictures{"dd.mm.yyyy", "h:nn"}},
        {"", std::nullopt},
        {"yy-mm-dd", std::nullopt},
        {"yy-mm-dd ", std::nullopt},
        {" hh:mm:ss", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joined);
        const std::optional<DateTimePictures> parts = SplitDateTimePictures(c.joined);
        ASSERT_EQ(parts.has_value(), c.parts.has_value());
        if (!parts) continue;
        EXPECT_EQ(parts->date, c.parts->date);
        EXPECT_EQ(parts->time, c.parts->time);
        EXPECT_EQ(JoinDateTimePictures(*parts), c.joined);
    }
}

// Regional pictures come in any case; the dialog's items are lower case.
TEST(DateTimePictures, JoinedTextIsLowerCase) {
    EXPECT_EQ(JoinDateTimePictures({"DD.MM.YY", "HH:MM:SS"}), "dd.mm.yy hh:mm:ss");
}

} // namespace
} // namespace ombrix
