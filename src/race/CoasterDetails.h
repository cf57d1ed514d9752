#pragma once
// The coaster catalogue, loaded from data/catalogue/coasters.json. The car
// templates are attached by the car builder (CoasterCars).
#include <string>
#include <vector>

#include "race/Coaster.h"

struct CoasterDetails {
  std::vector<Coaster> m_Coasters;  // coaster-index order (SelectedUprade, 0-9)

  static bool Load(const std::string& dataRoot, CoasterDetails& out, std::string& error);
  static const CoasterDetails& Get();

  const Coaster* Find(int index) const;
};
