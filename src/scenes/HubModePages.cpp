// The hub's mode page, single-player and multi-player level lists and the connecting page.
#include "scenes/HubBuilder.h"

namespace scenes {

void BuildModePages(HubContext&) {}

}  // namespace scenes
