/*
 * Connects the item table to the shared music reader and writer, using this program's settings
 * from kivSystemMusic. A page can be loaded whole, streamed item by item to a callback, extended
 * by one item or written out. Read faults and a full table end the program, so callers get no
 * error code to check.
 */
#include "page_file.h"

#include "kivsystem_rows.h"
#include "system_messages.h"

#include "common/music/music_messages.h"
#include "common/music/music_reader.h"
#include "common/music/music_writer.h"
#include "platform/program_end.h"
#include "platform/win_path.h"

namespace kivsystem {
namespace music = kiv::music;

void readFile(const std::string& path, music::ItemTable& table) {
    music::MusicReader reader(kivSystemMusic().reader);
    if (music::loadMusFile(reader, path, table) != music::ReadStatus::End) kiv::platform::endProgram();
}

void readItems(const std::string& file, const std::function<void(const music::Item&)>& take) {
    music::MusicReader reader(kivSystemMusic().reader);
    reader.openMUSfile(file);
    for (;;) {
        music::ReadStatus status = reader.readItem();
        if (status == music::ReadStatus::End) break;
        if (status != music::ReadStatus::Item) {
            // The file is closed first because fatal ends the program. The item number is asked
            // for after that, so the reader has to keep its count beyond close().
            reader.close();
            std::string text{"Structural error in MUS file: "};
            text += file;
            text += kCrLf;
            text += "Try to recover with KivValid/KivRecover.";
            text += kCrLf;
            text += "Current folder = " + kiv::platform::currentFolder() + kCrLf;
            text += "Item number = " + std::to_string(reader.itemNumber());
            fatal(text);
        }
        // Items are handed over as they are read, so `take` has already seen those before a
        // damaged spot when the program ends.
        take(reader.currentItem());
    }
    reader.close();
}

void storeItem(music::ItemTable& table, const music::Item& item) {
    // append returns false when the table has no room, and the item is then not stored.
    if (!table.append(item)) kiv::platform::showAndEnd(kivSystemMusic().reader.tableFull);
}

int writeFile(const std::string& path, music::ItemTable& table) {
    // Of the writer's result only the number of rows that stand on no written staff is passed on.
    return music::writeFile(path, table, {}, kivSystemMusic()).offStaffRows;
}

}  // namespace kivsystem
