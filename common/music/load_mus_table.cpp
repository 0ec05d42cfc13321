#include "common/music/load_mus_table.h"

#include "common/music/rounding.h"
#include "common/vb_numbers.h"

namespace kiv::music {
namespace {

const platform::Message kBarTableFull{"MUS file too big for bar renumber operation. Hit OK to terminate.", kCritical};

// A number style's size and font as numbers, read once a load.
struct Style {
    float size, font;
    Style(const std::string& sizeText, const std::string& fontText)
        : size(static_cast<float>(vbVal(sizeText, ValRule::SettingsValue))),
          font(static_cast<float>(vbVal(fontText, ValRule::SettingsValue))) {}
    bool matches(const Item& item) const { return item.par[6] == size && item.par[7] == font; }
};

}  // namespace

void store_bar_item(const MusicReader& reader, ItemTable& table) { reader.store_item(table, kBarTableFull); }

std::string ConvertTextCodes(std::string text) {
    // A replaced "?s" cannot form a new one, so one pass from the left does what
    // replacing the first one over and over does.
    std::string sharp;
    sharp.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '?' && i + 1 < text.size() && text[i + 1] == 's') {
            sharp += '\xDF';
            ++i;
        } else {
            sharp += text[i];
        }
    }
    // A replaced "?-" forms a new one with a "?" before it ("??-" becomes "-"):
    // every run of "?" just before a "-" goes.
    std::string dashed;
    dashed.reserve(sharp.size());
    for (char c : sharp) {
        if (c == '-')
            while (!dashed.empty() && dashed.back() == '?') dashed.pop_back();
        dashed += c;
    }
    return dashed;
}

ReadStatus LoadMusTable(MusicReader& reader, std::string_view path, std::string_view mode, const NumberStyles& styles,
                        ItemTable& table, std::vector<BarText>& texts, const LoadHooks& hooks) {
    table.clear();
    texts.clear();
    reader.openMUSfile(path);
    bool showsProgress = mode == "RENUM" || mode == "EDIT";
    LoadPacing pacing(hooks);
    const Style bar(styles.barNumberSize, styles.barNumberFont), page(styles.pageNumberSize, styles.pageNumberFont);
    ReadStatus status;
    while ((status = reader.readItem()) == ReadStatus::Item) {
        pacing.afterItem(reader, showsProgress);
        const Item& item = reader.currentItem();
        float code = item.par[1];
        if (code == kStaffCode || code == kBarlineCode) {
            store_bar_item(reader, table);
        } else if (code == kNumberCode) {
            if (bar.matches(item) || page.matches(item)) store_bar_item(reader, table);
        } else if (code == kRestCode) {
            if (item.par[5] <= -2) store_bar_item(reader, table);
        } else if (code == kTextCode) {
            if (item.par[4] > 0 && item.par[4] < 10 && item.text.find("ossia") == std::string::npos)
                texts.push_back({roundTo16Clamped(item.par[2]), item.par[3], ConvertTextCodes(item.text)});
        }
        if (pacing.stopped()) break;
    }
    reader.close();
    if (status == ReadStatus::StructuralError)
        show(reader.options().structuralError, {{"path", std::string(path)}, {"item", std::to_string(table.count())}});
    return status;
}

}  // namespace kiv::music
