/*
 * Gives the walks access to the file's bytes through a position counted from 1. Number and text
 * reads both pass the bounds check in rawWord, and numbers are then cut to thousandths. Forward
 * reads move on and count a word even when they fail, so a caller must test the result and not the
 * position.
 */
#include "damaged_file.h"

#include <bit>
#include <cmath>

namespace kivrecov {

DamagedFile::DamagedFile(std::string bytes) : bytes_(std::move(bytes)) {}

float truncatedToThousandths(float value) {
    // For example, 1.23456 becomes 1234.56, is cut to 1234 and gives 1.234; -1.23456 gives -1.234.
    float scaled = value * 1000.0f;
    float whole = std::trunc(scaled);
    return whole / 1000.0f;
}

bool isPrintable(const std::string& text) {
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (u < 32 || u > 127) return false;
    }
    return true;
}

std::optional<std::uint32_t> DamagedFile::rawWord(std::int64_t position) const {
    if (position < 1 || position + 3 > length()) return std::nullopt;
    auto at = static_cast<std::size_t>(position - 1);
    std::uint32_t w = 0;
    // Bytes are joined from the highest down, as the file stores its words with the lowest byte
    // first.
    for (int i = 3; i >= 0; --i) w = (w << 8) | static_cast<unsigned char>(bytes_[at + static_cast<std::size_t>(i)]);
    return w;
}

int DamagedFile::openWordCount() {
    wordsRead_ = 0;
    position_ = 3;
    if (length() < 2) return 0;
    auto w = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes_[0]) |
                                        (static_cast<unsigned char>(bytes_[1]) << 8));
    // The count is signed: bytes FF FF give -1, and a count above 32767 comes out negative.
    return static_cast<std::int16_t>(w);
}

std::optional<float> DamagedFile::wordHere() const {
    auto w = rawWord(position_);
    if (!w) return std::nullopt;
    return truncatedToThousandths(std::bit_cast<float>(*w));
}

std::optional<std::string> DamagedFile::textHere() const {
    if (!rawWord(position_)) return std::nullopt;
    return bytes_.substr(static_cast<std::size_t>(position_ - 1), 4);
}

std::optional<float> DamagedFile::readWord() {
    ++wordsRead_;
    auto value = wordHere();
    position_ += 4;
    return value;
}

std::optional<std::string> DamagedFile::readWordText() {
    ++wordsRead_;
    auto text = textHere();
    position_ += 4;
    return text;
}

std::optional<char> DamagedFile::readByte() {
    std::optional<char> c;
    if (position_ >= 1 && position_ <= length()) c = bytes_[static_cast<std::size_t>(position_ - 1)];
    position_ += 1;
    return c;
}

std::optional<float> DamagedFile::readWordBack() {
    // Reads going back leave wordsRead alone, and the position may fall below 1, where reads fail.
    position_ -= 4;
    return wordHere();
}

}  // namespace kivrecov
