#include "race/CoasterCars.h"

#include "race/Coaster.h"

void CoasterCars::AttachTemplates(Coaster& coaster, int index) {
  (void)index;
  coaster.CoasterPrefab = {coaster.Name + " Head", [](engine::GameObject&) {}};
  coaster.CoasterTrailer = {coaster.Name + " Trailer", [](engine::GameObject&) {}};
}
