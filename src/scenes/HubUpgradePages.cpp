// The hub's coaster list, selected-coaster and card pages, and the unlock announcement (empty until built).
#include "scenes/HubBuilder.h"

namespace scenes {

void BuildUpgradePages(HubContext&) {}

}  // namespace scenes
