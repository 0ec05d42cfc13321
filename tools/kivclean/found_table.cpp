#include "found_table.h"

#include <algorithm>

namespace kivclean {

FoundTable::Row FoundTable::operator[](std::size_t row) const {
    const Entry& e = rows_[row];
    return {text(e.name), text(folders_[e.folder]), e.listed, e.identity};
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
    rows_.push_back({name, static_cast<std::uint32_t>(folders_.size() - 1), row.listed, row.identity});
}

void FoundTable::clear() {
    bytes_.clear();
    folders_.clear();
    rows_.clear();
}

void FoundTable::sort() {
    std::stable_sort(rows_.begin(), rows_.end(), [this](const Entry& a, const Entry& b) {
        if (int byName = text(a.name).compare(text(b.name))) return byName < 0;
        if (a.listed != b.listed) return a.listed;
        return a.folder != b.folder && text(folders_[a.folder]) < text(folders_[b.folder]);
    });
}

std::vector<std::size_t> FoundTable::byFolder() const {
    // Counted into place: the rows of the first folder, then the second's, ...
    std::vector<std::size_t> start(folders_.size() + 1, 0);
    for (const Entry& e : rows_) ++start[e.folder + 1];
    for (std::size_t f = 1; f < start.size(); ++f) start[f] += start[f - 1];
    std::vector<std::size_t> order(rows_.size());
    for (std::size_t r = 0; r < rows_.size(); ++r) order[start[rows_[r].folder]++] = r;
    return order;
}

}  // namespace kivclean
