/*
 * Gathers the state of the running race from its shared instances into one JSON line. The player's
 * and the opponent's trains go through the same helper, so both carry the same keys. Nothing is
 * kept between calls.
 */
#include "app/RaceReport.h"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "profile/S_PreferenceHandler.h"
#include "race/GameManager.h"
#include "race/PathFollower.h"
#include "race/Playercontroller.h"
#include "race/UImanager.h"

namespace app {

using nlohmann::json;

std::string RaceStateName() {
  if (!GameManager::Instance) return "";
  switch (GameManager::Instance->m_GameState) {
    case e_GameState::Init: return "Init";
    case e_GameState::GamePlay: return "GamePlay";
    case e_GameState::LC: return "LC";
    case e_GameState::LF: return "LF";
  }
  return "";
}

static json Train(const std::vector<engine::Ref<PathFollower>>& cars, float speed, bool shield, bool magnet,
                  bool booster) {
  json distances = json::array();
  int count = 0;
  for (const auto& c : cars) {
    // Empty references are left out of both results, so cars equals the length of distances: three
    // slots with one empty give 2 and two entries.
    if (!c) continue;
    ++count;
    distances.push_back(c->distanceTravelled);
  }
  return {{"cars", count}, {"distances", distances}, {"speed", speed},
          {"shield", shield}, {"magnet", magnet}, {"booster", booster}};
}

std::string DescribeRaceJson(std::string& error) {
  Playercontroller* pc = Playercontroller::currentpathfollower.get();
  if (!pc || !GameManager::Instance) {
    // Written only on failure, so a caller that tests error must pass it in empty.
    error = "the active scene is not a race";
    return "";
  }
  json j;
  j["scene"] = engine::Engine::Get().scenes().GetActiveScene().name();
  j["mode"] = pc->IsAINedeed() ? 1 : 0;
  j["state"] = RaceStateName();
  j["target"] = pc->CurrentTarget();
  // The UI manager is optional, unlike the two objects checked above: without it the coins read 0.
  j["coins"] = UImanager::Instance ? UImanager::Instance->COllectedcoins : 0;
  // Any multiplier other than 1 is reported as an active booster.
  j["player"] = Train(pc->Allcoasters(), pc->applyspeed(), Playercontroller::IsinShield(), Playercontroller::IsinMagnet(),
                      pc->Boostermultiplier() != 1.0f);
  j["ai"] = pc->IsAINedeed() ? Train(pc->AllAICoasters(), pc->AIapplyspeed(), Playercontroller::IsAI_inShield(),
                                   Playercontroller::IsAI_inMagnet(), pc->AIBoostermultiplier() != 1.0f)
                           : json(nullptr);
  return j.dump();
}

}  // namespace app
