// coaster_synth: writes the game's sound effects and music loops.
//   coaster_synth [OUTPUT_FOLDER]      (default: data/audio)
//   coaster_synth --list
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "Pieces.h"

// Gathers the effects, then the music loops, into one list, and either prints it or renders each
// piece to a WAV file. Exits with 0 on success, 1 when the folder or a file cannot be written, 2
// on an unknown option.
int main(int argc, char** argv) {
  std::vector<synth::Piece> pieces = synth::Effects();
  for (const synth::Piece& p : synth::MusicLoops()) pieces.push_back(p);

  if (argc > 1 && std::strcmp(argv[1], "--list") == 0) {
    for (const synth::Piece& p : pieces) std::printf("%-20s %s\n", p.file, p.use);
    return 0;
  }
  // Has to follow the --list test, which also starts with a dash; keeps a mistyped option from
  // becoming a folder name.
  if (argc > 1 && argv[1][0] == '-') {
    std::fprintf(stderr, "usage: coaster_synth [OUTPUT_FOLDER] | --list\n");
    return 2;
  }
  const std::string folder = argc > 1 ? argv[1] : "data/audio";
  std::error_code ec;
  // A folder that already exists leaves ec clear, so the return value, false in that case, is not
  // used.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "coaster_synth: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
    return 1;
  }
  // One sound is held at a time. The first failed write ends the run, and files already written
  // stay.
  for (const synth::Piece& p : pieces) {
    synth::Sound s = p.make();
    const std::string path = folder + "/" + p.file;
    if (!synth::WriteWav(path, s)) {
      std::fprintf(stderr, "coaster_synth: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%-20s %6.2f s  %s\n", p.file, s.seconds(), p.use);
  }
  return 0;
}
