#pragma once
// The pictures of the coasters on the menu pages: renders of each coaster's
// own car models (data/portraits/coaster_<i>.png, written by the
// coaster_portraits tool from the catalogue's models), registered as UI
// pictures "portrait_coaster_<i>". A coaster whose render is missing or
// unreadable shows the atlas's flat car sprite "coaster_<i>".
#include <string>
#include <vector>

class CoasterPictures {
 public:
  CoasterPictures() = delete;

  // Sprite names of coasters 0 .. count - 1; the files are read once per process.
  static std::vector<std::string> Load(int count);
  // File of coaster i's render, relative to the data folder.
  static std::string FileOf(int coaster);
};
