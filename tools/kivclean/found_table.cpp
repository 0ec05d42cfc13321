#include "found_table.h"

#include "platform/position_index.h"

#include <algorithm>

namespace kivclean {

FoundTable::Row FoundTable::operator[](std::size_t row) const {
    const Entry& e = rows_[row];
    return {text(e.name), text(folders_[e.folder]), e.listed, e.identity, e.size};
}

FoundTable::Span FoundTable::keep(std::string_view text) {
    Span s{bytes_.size(), text.size()};
    bytes_ += text;
    return s;
}

void FoundTable::add(const Row& row) {
    // A folder's rows mostly follow one another: its text is kept once for them.
    if (folders_.empty() || text(folders_.back()) != row.folder) folders_.push_back(keep(row.folder));
    Span name = keep(row.name);
    rows_.push_back({name, static_cast<std::uint32_t>(folders_.size() - 1), row.listed, row.identity, row.size});
}

void FoundTable::clear() {
    bytes_.clear();
    folders_.clear();
    rows_.clear();
}

void FoundTable::sort() {
    // Rows are counted into place by the rank of their name among the names
    // found, so that only the distinct names are sorted, not every row; the
    // rows of one name are then sorted by the listed file first and folder.
    // Counting keeps the order of rows of one name, and so does the stable
    // sort of each name's rows: the result is the stable sort of the rows.
    std::vector<std::uint32_t> nameOf(rows_.size());
    std::vector<std::uint32_t> firstRow;  // a row of each name
    kiv::platform::PositionIndex byName;
    byName.reset(rows_.size());
    auto nameAt = [this, &firstRow](std::uint32_t n) { return text(rows_[firstRow[n]].name); };
    for (std::uint32_t r = 0; r < rows_.size(); ++r) {
        std::uint32_t& slot = byName.slot(text(rows_[r].name), nameAt);
        if (slot == 0) {
            firstRow.push_back(r);
            slot = static_cast<std::uint32_t>(firstRow.size());
        }
        nameOf[r] = slot - 1;
    }
    std::vector<std::uint32_t> names(firstRow.size());
    for (std::uint32_t n = 0; n < names.size(); ++n) names[n] = n;
    std::sort(names.begin(), names.end(), [&](std::uint32_t a, std::uint32_t b) { return nameAt(a) < nameAt(b); });
    // Where each name's rows begin, in name order.
    std::vector<std::size_t> begin(names.size() + 1, 0);
    for (std::uint32_t n : nameOf) ++begin[n + 1];
    std::vector<std::size_t> at(names.size(), 0);
    for (std::size_t k = 0, next = 0; k < names.size(); ++k) {
        at[names[k]] = next;
        next += begin[names[k] + 1];
    }
    std::vector<std::uint32_t> order(rows_.size());
    for (std::uint32_t r = 0; r < rows_.size(); ++r) order[at[nameOf[r]]++] = r;
    auto listedThenFolder = [this](std::uint32_t a, std::uint32_t b) {
        const Entry& x = rows_[a];
        const Entry& y = rows_[b];
        if (x.listed != y.listed) return x.listed;
        return x.folder != y.folder && text(folders_[x.folder]) < text(folders_[y.folder]);
    };
    for (std::size_t from = 0; from < order.size();) {
        std::size_t to = from + 1;
        while (to < order.size() && nameOf[order[to]] == nameOf[order[from]]) ++to;
        if (to - from > 16) {
            std::stable_sort(order.begin() + from, order.begin() + to, listedThenFolder);
        } else {
            // A name's few rows: a stable insertion.
            for (std::size_t i = from + 1; i < to; ++i) {
                std::uint32_t row = order[i];
                std::size_t j = i;
                for (; j > from && listedThenFolder(row, order[j - 1]); --j) order[j] = order[j - 1];
                order[j] = row;
            }
        }
        from = to;
    }
    std::vector<Entry> sorted;
    sorted.reserve(rows_.size());
    for (std::uint32_t r : order) sorted.push_back(rows_[r]);
    rows_ = std::move(sorted);
}

}  // namespace kivclean
