// The duplicates table: a row per file the search found, in the order found
// until it is sorted. The names and folders of all rows are spans of one
// buffer, each folder's text kept once for the rows found in it one after
// another, so that thousands of rows own no string each.
#pragma once

#include "platform/files.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kivclean {

class FoundTable {
public:
    struct Row {
        std::string_view name;
        std::string_view folder;                              // ends in "\"
        bool listed = false;                                  // the listed file itself
        std::optional<kiv::platform::FileIdentity> identity;  // the file the search found
        std::int64_t size = 0;                                // its length when it was found
        friend bool operator==(const Row&, const Row&) = default;
    };

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    // The row's texts are valid until the next add.
    Row operator[](std::size_t row) const;
    void add(const Row& row);
    void clear();

    // By name, the listed file first, then by folder (texts by their bytes);
    // rows alike in all three keep the order they were found in.
    void sort();

private:
    struct Span {
        std::size_t at = 0;
        std::size_t size = 0;
    };
    struct Entry {
        Span name;
        std::uint32_t folder = 0;  // in folders_
        bool listed = false;
        std::optional<kiv::platform::FileIdentity> identity;
        std::int64_t size = 0;
    };
    std::string_view text(Span s) const { return {bytes_.data() + s.at, s.size}; }
    Span keep(std::string_view text);

    std::string bytes_;
    std::vector<Span> folders_;
    std::vector<Entry> rows_;
};

}  // namespace kivclean
