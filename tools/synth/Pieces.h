#pragma once
// Every sound the synthesiser writes: file name, what it is for, how it is made.
#include <vector>

#include "Synth.h"

namespace synth {

struct Piece {
  const char* file;  // written as data/audio/<file>
  const char* use;   // where the game plays it
  Sound (*make)();
};

std::vector<Piece> Effects();
std::vector<Piece> MusicLoops();

}  // namespace synth
