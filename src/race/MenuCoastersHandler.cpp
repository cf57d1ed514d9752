/*
 * Spaces the cars once at start: with 5 cars and an offset of 0.75, car 0 starts at distance 4 and
 * car 2 at 2.5.
 */
#include "race/MenuCoastersHandler.h"

#include "race/MenuCoaster.h"

void MenuCoastersHandler::Start() {
  const float n = static_cast<float>(Allcoasters.size());
  for (size_t i = 0; i < Allcoasters.size(); ++i) {
    MenuCoaster* car = Allcoasters[i].get();
    // An empty slot still keeps its gap in the line.
    if (!car) continue;
    car->distanceTravelled = (n - 1) - _fOffset * static_cast<float>(i);
    car->_fSpeed = _fSpeed;
  }
}
