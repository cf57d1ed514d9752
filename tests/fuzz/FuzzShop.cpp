// The shop ranges reader (catalogue/shop.json) on any bytes: it loads or
// refuses with the file and field, and never crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "profile/S_ShopHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput("shop/catalogue/shop.json", data, size);
  S_ShopHandler shop;
  std::string error;
  if (S_ShopHandler::Load((fuzz::ScratchDir() / "shop").string(), shop, error)) {
    // The draws a loaded shop makes from its ranges.
    (void)shop.GetRandReward_Coins();
    (void)shop.GetRandReward_Gems();
    (void)shop.GetDailyReward();
  }
  return 0;
}
