/*
 * Cuts a text into fields in a single forward pass. One index moves through the text; after each
 * field it stands on the separator or at the end, and the next round starts from there.
 */
#include "common/settings/sequential_fields.h"

namespace kiv::settings {
namespace {

bool lineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::vector<std::string> sequentialFields(std::string_view text) {
    std::vector<std::string> fields;
    std::size_t i = 0, n = text.size();
    while (i < n) {
        while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i < n && lineEnd(text[i])) {  // an empty line, or the end of the last field's line
            ++i;
            continue;
        }
        if (i >= n) break;
        std::string field;
        if (text[i] == '"') {
            std::size_t close = text.find('"', i + 1);
            // Without a closing quote the field takes the rest of the text; the index then passes
            // the end, which stops the loop.
            if (close == std::string_view::npos) close = n;
            field = std::string(text.substr(i + 1, close - i - 1));
            i = close + 1;
            while (i < n && text[i] != ',' && !lineEnd(text[i])) ++i;
        } else {
            std::size_t start = i;
            while (i < n && text[i] != ',' && !lineEnd(text[i])) ++i;
            field = std::string(text.substr(start, i - start));
            while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.pop_back();
        }
        fields.push_back(std::move(field));
        // Only a comma is consumed here, so "a,,b" gives an empty field in the middle, while "a,"
        // gives just one field.
        if (i < n && text[i] == ',') ++i;
    }
    return fields;
}

}  // namespace kiv::settings
