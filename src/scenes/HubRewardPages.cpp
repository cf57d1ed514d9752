// The hub's gift slots, gift page, store and daily reward (empty until built).
#include "scenes/HubBuilder.h"

namespace scenes {

void BuildRewardPages(HubContext&) {}

}  // namespace scenes
