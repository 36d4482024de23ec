#pragma once
// The date and time pictures of the export as one text, the way the export
// format dialog shows, offers and compares them: the date picture, a blank and
// the time picture, lower-cased ("yy-mm-dd hh:mm:ss").

#include <optional>
#include <string>

namespace ombrix {

struct DateTimePictures {
    std::string date;
    std::string time;
};

std::string JoinDateTimePictures(const DateTimePictures& pictures);

// The two pictures of a joined text, parted at its first blank; none when a
// picture is missing on either side.
std::optional<DateTimePictures> SplitDateTimePictures(const std::string& joined);

} // namespace ombrix
