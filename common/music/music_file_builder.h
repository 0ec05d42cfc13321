// Builds music-file bytes word by word, for test fixtures and seed files. It
// writes what it is told, also what no reader accepts.
#pragma once

#include "common/music/item_table.h"

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kiv::music {

// An item of the table with Par1, Par2, ... as given (the rest 0) and its text.
inline Item itemOf(std::initializer_list<float> pars, std::string text = {}) {
    Item i;
    std::size_t n = 1;
    for (float p : pars) i.par[n++] = p;
    i.text = std::move(text);
    return i;
}

class MusicFileBuilder {
public:
    // A numeric item; the count word is the number of parameters unless given.
    MusicFileBuilder& item(std::initializer_list<float> pars) {
        return itemWithCount(static_cast<float>(pars.size()), pars);
    }
    MusicFileBuilder& itemWithCount(float countWord, std::initializer_list<float> pars) {
        single(countWord);
        for (float p : pars) single(p);
        return *this;
    }
    // A text item: Par1 .. Par13 (missing ones 0), then the text padded with blanks
    // to whole words; the count word is 13 + its text words unless given.
    MusicFileBuilder& textItem(std::vector<float> pars, std::string_view text,
                               std::optional<float> countWord = std::nullopt) {
        pars.resize(13, 0.0f);
        std::string padded(text);
        padded.resize((padded.size() + 3) / 4 * 4, ' ');
        single(countWord.value_or(static_cast<float>(13 + padded.size() / 4)));
        for (float p : pars) single(p);
        return chars(padded);
    }
    MusicFileBuilder& single(float v) { return word(std::bit_cast<std::uint32_t>(v)); }
    MusicFileBuilder& word(std::uint32_t w) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>((w >> (8 * i)) & 0xFF));
        return *this;
    }
    // Raw characters; whole words unless a test wants a ragged end.
    MusicFileBuilder& chars(std::string_view c) {
        bytes_.append(c);
        return *this;
    }
    // The six trailer words as the suite writes them.
    MusicFileBuilder& trailer(std::uint32_t creator = 0, float units = 0) {
        word(0x00002020);
        word(creator & 0xFFFFFF);
        single(3.0f);
        single(units);
        single(5.0f);
        return single(-9999.0f);
    }

    int words() const { return static_cast<int>(bytes_.size() / 4); }

    // With a WordCount in front: the one given, or the words built.
    std::string bytes(std::optional<std::int16_t> wordCount = std::nullopt) const {
        auto count = static_cast<std::uint16_t>(wordCount.value_or(static_cast<std::int16_t>(words())));
        std::string out;
        out.push_back(static_cast<char>(count & 0xFF));
        out.push_back(static_cast<char>(count >> 8));
        return out + bytes_;
    }
    // As SCORE's FILES.TMP: without a WordCount.
    const std::string& headerless() const { return bytes_; }

private:
    std::string bytes_;
};

}  // namespace kiv::music
