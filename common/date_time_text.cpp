/*
 * Writes clock values as zero-padded texts, and joins both texts for a file's modification time.
 */
#include "common/date_time_text.h"

#include "platform/files.h"

#include <cstdio>

namespace kiv {

std::string dateText(const platform::LocalDateTime& m) {
    char buf[32];
    // Padding keeps the columns of a report aligned: month 3, day 5 of 1999 gives "03-05-1999".
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", m.month, m.day, m.year);
    return buf;
}

std::string timeText(const platform::LocalDateTime& m) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", m.hour, m.minute, m.second);
    return buf;
}

std::string fileDateTimeText(std::string_view path) {
    auto modified = platform::modifiedTime(path);
    if (!modified) return {};
    platform::LocalDateTime m = platform::localDateTime(*modified);
    return dateText(m) + " " + timeText(m);
}

}  // namespace kiv
