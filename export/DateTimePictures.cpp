#include "export/DateTimePictures.h"

namespace ombrix {

namespace {

constexpr char kPictureSeparator = ' ';

// The pictures' letters mean the same in either case; the dialog's items are
// written in lower case.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

std::string JoinDateTimePictures(const DateTimePictures& pictures) {
    return Lower(pictures.date + kPictureSeparator + pictures.time);
}

std::optional<DateTimePictures> SplitDateTimePictures(const std::string& joined) {
    const std::size_t blank = joined.find(kPictureSeparator);
    if (blank == std::string::npos || blank == 0 || blank + 1 == joined.size()) return std::nullopt;
    return DateTimePictures{joined.substr(0, blank), joined.substr(blank + 1)};
}

} // namespace ombrix
