#include "common/music/load_mus_table.h"

#include "common/music/rounding.h"
#include "common/vb_numbers.h"

namespace kiv::music {
namespace {

const Message kBarTableFull{"MUS file too big for bar renumber operation. Hit OK to terminate.", kCritical};

bool matchesStyle(const Item& item, const std::string& size, const std::string& font) {
    return item.par[6] == static_cast<float>(vbVal(size, ValRule::SettingsValue)) &&
           item.par[7] == static_cast<float>(vbVal(font, ValRule::SettingsValue));
}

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

ReadStatus LoadMusTable(MusicReader& reader, std::string_view path, std::string_view mode,
                        const NumberStyles& styles, ItemTable& table, std::vector<BarText>& texts,
                        const LoadHooks& hooks) {
    table.clear();
    texts.clear();
    reader.openMUSfile(path);
    bool showsProgress = mode == "RENUM" || mode == "EDIT";
    ReadStatus status;
    while ((status = reader.readItem()) == ReadStatus::Item) {
        if (showsProgress && hooks.progress) {
            if (auto percent = reader.percentRead()) hooks.progress(*percent);
        }
        if (hooks.doEvents) hooks.doEvents();
        const Item& item = reader.currentItem();
        float code = item.par[1];
        if (code == 8 || code == 14) {
            store_bar_item(reader, table);
        } else if (code == 10) {
            if (matchesStyle(item, styles.barNumberSize, styles.barNumberFont) ||
                matchesStyle(item, styles.pageNumberSize, styles.pageNumberFont))
                store_bar_item(reader, table);
        } else if (code == 2) {
            if (item.par[5] <= -2) store_bar_item(reader, table);
        } else if (code == 16) {
            if (item.par[4] > 0 && item.par[4] < 10 && item.text.find("ossia") == std::string::npos)
                texts.push_back({roundTo16Clamped(item.par[2]), item.par[3], ConvertTextCodes(item.text)});
        }
    }
    reader.close();
    if (status == ReadStatus::StructuralError)
        show(reader.options().structuralError, {{"path", std::string(path)}, {"item", std::to_string(table.count())}});
    return status;
}

}  // namespace kiv::music
