// The ad configuration readers (ads/ad_configs.json, ads/ad_network.json) on
// any bytes: they keep their defaults for what they cannot use, and never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "ads/Ad_Configs.h"
#include "platform/services/SimulatedAdNetwork.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput("ads/config.json", data, size);
  Ad_Configs configs;
  (void)configs.LoadStored(path);
  configs.OnEnable();
  (void)engine::AdNetworkSettings::Read(path);
  (void)engine::AdNetworkSettings::NetworkOn(path);
  return 0;
}
