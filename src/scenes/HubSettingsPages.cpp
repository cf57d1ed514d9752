// The hub's settings page and help layer.
#include "scenes/HubBuilder.h"

namespace scenes {

void BuildSettingsPages(HubContext&) {}

}  // namespace scenes
