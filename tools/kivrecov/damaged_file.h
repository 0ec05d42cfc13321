// A damaged music file as the recovery reads it: word by word through a byte
// position that the walks move freely in both directions. Every value read as a
// number is cut toward zero to three decimals. Reads outside the file fail and
// leave the last value, so no input can make a walk read past its bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kivrecov {

class DamagedFile {
public:
    explicit DamagedFile(std::string bytes = {});

    std::int64_t length() const { return static_cast<std::int64_t>(bytes_.size()); }

    // The position of the next read, from 1 for the file's first byte.
    std::int64_t position() const { return position_; }
    void setPosition(std::int64_t position) { position_ = position; }

    // Reads the 16-bit WordCount at byte 1 and sets the position to 3; 0 for a
    // file too short to hold one.
    int openWordCount();

    // Forward reads: each consumes one word (readByte one byte) and moves on.
    // nullopt when the word lies outside the file.
    std::optional<float> readWord();
    std::optional<std::string> readWordText();
    std::optional<char> readByte();
    // Moves the position back one word, then reads the number there.
    std::optional<float> readWordBack();
    // Reads at the position without moving.
    std::optional<float> wordHere() const;
    std::optional<std::string> textHere() const;

    std::int64_t wordsRead() const { return wordsRead_; }
    void resetWordsRead() { wordsRead_ = 0; }

private:
    std::optional<std::uint32_t> rawWord(std::int64_t position) const;

    std::string bytes_;
    std::int64_t position_ = 1;
    std::int64_t wordsRead_ = 0;
};

// A value cut toward zero to three decimals, in single precision as the file holds it.
float truncatedToThousandths(float value);

// True when every character lies from 32 to 127; an empty text is printable.
bool isPrintable(const std::string& text);

}  // namespace kivrecov
