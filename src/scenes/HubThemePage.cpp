// The hub's theme page and its chest (empty until built).
#include "scenes/HubBuilder.h"

namespace scenes {

void BuildThemePage(HubContext&) {}

}  // namespace scenes
