/*
 * Reads the economy's ranges from shop.json, checks them and draws random amounts from them. Load
 * runs the small readers in a chain that stops at the first bad field, with one JsonFields object
 * carrying the error text. SetUp must follow the reading, since it derives the step counts that
 * the three draws use. Get keeps one shop for the whole run and falls back to a shop of zeros when
 * loading fails.
 */
#include "profile/S_ShopHandler.h"

#include <nlohmann/json.hpp>

#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/JsonFields.h"

using engine::JsonFields;

namespace {

// Any amount or price the file may hold; far above what the economy uses,
// far below where sums of a few of them could overflow an int.
constexpr int kMaxAmount = 1'000'000;

// Steps of a coin, gem or daily range: 0 ... (max - min) / step.
int StepCount(int min, int max, int step) { return step > 0 ? (max - min) / step : 0; }

// Range excludes its upper bound, hence steps + 1. For min 10, max 27 and step 5, StepCount gives
// 17 / 5 = 3, so the results are 10, 15, 20 and 25; the maximum itself comes up only when the step
// divides the span.
int DrawSteps(int min, int step, int steps) {
  return min + engine::Random::Range(0, steps + 1) * step;
}

bool ReadRange(JsonFields& f, const nlohmann::json& j, const std::string& where,
               rewardRatioHandler& out) {
  if (!f.Int(j, where, "i_MinReward", out.i_MinReward, 0, kMaxAmount) ||
      !f.Int(j, where, "i_MaxReward", out.i_MaxReward, 0, kMaxAmount) ||
      !f.Int(j, where, "i_Reward_MultipleFactor", out.i_Reward_MultipleFactor, 0, kMaxAmount)) {
    return false;
  }
  // Equal limits are accepted and describe a fixed amount.
  if (out.i_MaxReward < out.i_MinReward) return f.Fail(where + "i_MaxReward", "must not be below i_MinReward");
  return true;
}

// min / max / step fields of a range kept as three flat fields of the asset.
bool ReadFlatRange(JsonFields& f, const nlohmann::json& j, const char* minKey, const char* maxKey,
                   const char* stepKey, int& min, int& max, int& step) {
  if (!f.Int(j, "", minKey, min, 0, kMaxAmount) || !f.Int(j, "", maxKey, max, 0, kMaxAmount) ||
      !f.Int(j, "", stepKey, step, 0, kMaxAmount)) {
    return false;
  }
  // Reversed limits would make the step count negative: min 20, max 5 and step 5 give -3, leaving
  // DrawSteps no valid interval to draw from.
  if (max < min) return f.Fail(maxKey, std::string("must not be below ") + minKey);
  return true;
}

// The exact size lets callers index the list by coaster or column without further bounds checks.
// Null means failure, and callers return false on it.
const nlohmann::json* ExactList(JsonFields& f, const nlohmann::json& j, const std::string& where,
                                const char* key, size_t count) {
  const auto* list = f.Array(j, where, key, 0);
  if (list && list->size() != count) {
    f.Fail(where + key, "needs exactly " + std::to_string(count) + " entries");
    return nullptr;
  }
  return list;
}

// Walks the coasters and, within each, the level columns. A failure part-way leaves earlier
// records filled in, which is harmless to Load's caller because Load reads into a local shop.
bool ReadCardRecords(JsonFields& f, const nlohmann::json& j, const char* key,
                     std::array<rewardRatioHandler2, S_ShopHandler::kCoasters>& out) {
  const auto* list = ExactList(f, j, "", key, S_ShopHandler::kCoasters);
  if (!list) return false;
  for (size_t i = 0; i < out.size(); ++i) {
    // Builds the path shown in an error, for example
    // Reward_SpeedCards_RatioHandler[3]._ratioHandler[2].i_MinReward.
    const std::string where = std::string(key) + "[" + std::to_string(i) + "].";
    const auto* columns = ExactList(f, (*list)[i], where, "_ratioHandler", rewardRatioHandler2::kColumns);
    if (!columns) return false;
    for (size_t c = 0; c < out[i]._ratioHandler.size(); ++c) {
      if (!ReadRange(f, (*columns)[c], where + "_ratioHandler[" + std::to_string(c) + "].",
                     out[i]._ratioHandler[c])) {
        return false;
      }
    }
  }
  return true;
}

bool ReadDeal(JsonFields& f, const nlohmann::json& deals, const char* key, S_ShopHandler::DealTerms& out) {
  const std::string where = std::string("DailyDeals.") + key + ".";
  // Must come before deals[key]: on a const json object, operator[] requires the key to exist. The
  // substr drops the trailing dot, so the error names DailyDeals.Booster and not
  // "DailyDeals.Booster."
  if (!deals.contains(key)) return f.Fail(where.substr(0, where.size() - 1), "is missing");
  const auto& j = deals[key];
  if (!ReadRange(f, j, where, out.amount)) return false;
  // ReadRange allows 0, which suits chest ranges but would make an empty deal. As the maximum is
  // not below the minimum, it is at least 1 too.
  if (out.amount.i_MinReward < 1) return f.Fail(where + "i_MinReward", "a deal offers at least 1");
  return f.Int(j, where, "i_GemPricePerItem", out.i_GemPricePerItem, 1, 10'000);
}

}  // namespace

// Like the coin and gem draws, this relies on the step count from SetUp. Before SetUp the count is
// 0 and the result is the minimum.
int S_ShopHandler::GetDailyReward() const {
  return DrawSteps(i_MinDailyReward, i_DailyReward_MultipleFactor, i_DailyRewards_RandRangeValue);
}

int S_ShopHandler::GetRandReward_Coins() const {
  return DrawSteps(i_MinReward_Coins, i_Reward_Coins_MultipleFactor, i_Reward_Coins_RandRangeValue);
}

int S_ShopHandler::GetRandReward_Gems() const {
  return DrawSteps(i_MinReward_Gems, i_Reward_Gems_MultipleFactor, i_Reward_Gems_RandRangeVale);
}

// Run it again after changing a coin, gem or daily range, or the draws keep using the old step
// counts. The card ranges get names here but no counts; S_RewardCheckHandler::CardAmount recounts
// those at each draw.
void S_ShopHandler::SetUp() {
  for (int i = 0; i < kCoasters; ++i) {
    const std::string n = std::to_string(i);
    Reward_UpgradeCards_RatioHandler[i].Name = "UpgradeCards_RewardLogicDetails_" + n;
    Reward_SpeedCards_RatioHandler[i].Name = "Upgrade_SpeedCard_Details_" + n;
    Reward_ControlCards_RatioHandler[i].Name = "Upgrade_ControlCard_Details_" + n;
    for (int j = 0; j < rewardRatioHandler2::kColumns; ++j) {
      const std::string nj = n + "_" + std::to_string(j);
      Reward_SpeedCards_RatioHandler[i]._ratioHandler[j].Name = "Upgrade_SpeedCards_RewardLogicDetails_" + nj;
      Reward_ControlCards_RatioHandler[i]._ratioHandler[j].Name =
          "Upgrade_ControlCards_RewardLogicDetails_" + nj;
    }
  }
  i_DailyRewards_RandRangeValue = StepCount(i_MinDailyReward, i_MaxDailyReward, i_DailyReward_MultipleFactor);
  i_Reward_Coins_RandRangeValue = StepCount(i_MinReward_Coins, i_MaxReward_Coins, i_Reward_Coins_MultipleFactor);
  i_Reward_Gems_RandRangeVale = StepCount(i_MinReward_Gems, i_MaxReward_Gems, i_Reward_Gems_MultipleFactor);
}

bool S_ShopHandler::Load(const std::string& dataRoot, S_ShopHandler& out, std::string& error) {
  JsonFields f("shop.json");
  nlohmann::json j;
  // Filled locally and moved to `out` at the end, so a failed load leaves the caller's shop
  // unchanged.
  S_ShopHandler shop;
  const bool ok =
      f.Open(dataRoot + "/catalogue/shop.json", j) &&
      ReadFlatRange(f, j, "i_MinReward_Coins", "i_MaxReward_Coins", "i_Reward_Coins_MultipleFactor",
                    shop.i_MinReward_Coins, shop.i_MaxReward_Coins, shop.i_Reward_Coins_MultipleFactor) &&
      ReadFlatRange(f, j, "i_MinReward_Gems", "i_MaxReward_Gems", "i_Reward_Gems_MultipleFactor",
                    shop.i_MinReward_Gems, shop.i_MaxReward_Gems, shop.i_Reward_Gems_MultipleFactor) &&
      ReadFlatRange(f, j, "i_MinDailyReward", "i_MaxDailyReward", "i_DailyReward_MultipleFactor",
                    shop.i_MinDailyReward, shop.i_MaxDailyReward, shop.i_DailyReward_MultipleFactor) &&
      [&] {
        // The lambda is called on the spot, so the loop can be one link of the && chain and is
        // skipped once an earlier field has failed.
        const auto* list = ExactList(f, j, "", "Reward_UpgradeCards_RatioHandler", kCoasters);
        if (!list) return false;
        for (size_t i = 0; i < kCoasters; ++i) {
          if (!ReadRange(f, (*list)[i], "Reward_UpgradeCards_RatioHandler[" + std::to_string(i) + "].",
                         shop.Reward_UpgradeCards_RatioHandler[i])) {
            return false;
          }
        }
        return true;
      }() &&
      ReadCardRecords(f, j, "Reward_SpeedCards_RatioHandler", shop.Reward_SpeedCards_RatioHandler) &&
      ReadCardRecords(f, j, "Reward_ControlCards_RatioHandler", shop.Reward_ControlCards_RatioHandler) &&
      [&] {
        // The contains test comes first because operator[] on this non-const json would insert a
        // null entry for a missing key.
        if (!j.contains("DailyDeals") || !j["DailyDeals"].is_object()) {
          return f.Fail("DailyDeals", "expected an object");
        }
        const auto& d = j["DailyDeals"];
        // The file's key for the shield deal is spelt "Shiled", as in e_RewardCatagory, though the
        // member is ShieldDeal.
        return ReadDeal(f, d, "UnlockCard", shop.UnlockCardDeal) &&
               ReadDeal(f, d, "SpeedCard", shop.SpeedCardDeal) &&
               ReadDeal(f, d, "ControlCard", shop.ControlCardDeal) &&
               ReadDeal(f, d, "Booster", shop.BoosterDeal) && ReadDeal(f, d, "Shiled", shop.ShieldDeal);
      }();
  if (!ok) {
    error = f.error;
    return false;
  }
  // Done before the move, so `out` receives a shop whose draws are ready to use.
  shop.SetUp();
  out = std::move(shop);
  return true;
}

// The static is initialised once, so the file is read once per run and a failed load is not
// retried. Callers share the returned reference, including the step counts that card draws
// rewrite.
S_ShopHandler& S_ShopHandler::Get() {
  static S_ShopHandler shop = [] {
    S_ShopHandler s;
    std::string error;
    if (!Load(engine::DataRoot(), s, error)) {
      engine::Log::Error("---- shop: ", error, "; chests pay nothing until the file is mended");
      // Back to default values, where the coin, gem and daily draws return 0. The deal terms are 0
      // as well, below the minimum of 1 that ReadDeal demands of a file.
      s = S_ShopHandler();
      s.SetUp();
    }
    return s;
  }();
  return shop;
}
