// orvane_sound_pack <data folder> <pack folder>: makes the game's own sound pack from the content of the data folder.
#include <exception>
#include <iostream>

#include "content/database.h"
#include "tools/sound_pack/sound_pack_maker.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: orvane_sound_pack <data folder> <pack folder>\n";
    return 2;
  }
  try {
    const yorl::Database database = yorl::Database::load(argv[1]);
    const std::vector<yorl::sound_pack::PackFile> files = yorl::sound_pack::makeSoundPack(database);
    yorl::sound_pack::writeSoundPack(files, argv[2]);
    std::cout << "Sound pack: " << files.size() << " sounds in " << argv[2] << "\n";
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "orvane_sound_pack: " << error.what() << "\n";
    return 1;
  }
}
