#include "page_file.h"

#include "kivsystem_rows.h"

#include "common/music/music_reader.h"
#include "common/music/music_writer.h"
#include "platform/program_end.h"

namespace kivsystem {
namespace music = kiv::music;

void readFile(const std::string& path, music::ItemTable& table) {
    music::MusicReader reader(kivSystemMusic().reader);
    if (music::loadMusFile(reader, path, table) != music::ReadStatus::End) kiv::platform::endProgram();
}

int writeFile(const std::string& path, music::ItemTable& table) {
    return music::writeFile(path, table, {}, kivSystemMusic().writer).offStaffRows;
}

}  // namespace kivsystem
