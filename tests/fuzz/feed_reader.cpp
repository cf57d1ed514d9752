// Fuzz target: the cross-promotion feed reader. The input is read as a common
// feed and as a category feed into a fresh ad configuration; no finding may
// crash, leak or trip a sanitizer, and the lists must stay within their tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ads/Ad_Configs.h"
#include "ads/XMLReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Ad_Configs configs;
  configs.InitValues();
  XMLReader::Effects effects;
  int restarts = 0;
  effects.restartOpenMenuAtOnce = [&restarts] { ++restarts; };
  const XMLReader::CommonResult result = XMLReader::ReadCommonFeed(text, configs, effects);
  if (result.complete && !result.error.empty()) std::abort();
  if (configs.MgImgLinkList.size() > static_cast<std::size_t>(XMLReader::kMaxMoreGames)) std::abort();
  if (configs.MgLinkToList.size() > configs.MgImgLinkList.size()) std::abort();
  if (restarts > 1) std::abort();
  (void)Ad_Configs::IsUpdateAvailable(configs.LocalVersion, configs.LiveVersion);

  Ad_Configs category;
  category.InitValues();
  std::string error;
  (void)XMLReader::ReadCategoryFeed(text, category, "com.pillowick.coasterrush", false, error);
  return 0;
}
