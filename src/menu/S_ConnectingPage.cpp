/*
 * Runs a timed matchmaking display ahead of a race. Open fills in the player's name and the fee
 * and starts the Show routine, which steers everything after that by waits. While Show holds
 * _canScroll true, Update moves the rows of Sets upward in a loop; then Show stops them, draws an
 * opponent at random from LevelInfo, counts down and loads the loading scene. The drawn avatar and
 * name are saved in the profile.
 */
#include "menu/S_ConnectingPage.h"

#include "menu/MenuPageFlow.h"
#include "menu/S_LevelSelectionPageMPHandler.h"
#include "menu/S_Mainmenu.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/S_PreferenceHandler.h"
#include "race/LevelData.h"
#include "race/LevelInfo.h"
#include "race/SceneNames.h"
#include "race/SoundManager.h"

using namespace engine;
using Prefs = S_PreferenceHandler;

namespace {
constexpr float kCloseSeconds = 0.25f;

void SetShown(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void SetText(const Ref<Text>& t, const std::string& s) {
  if (t) t->text = s;
}
}  // namespace

void S_ConnectingPage::OnEnable() {
  if (!Instance) Instance = this;
  const float rows = static_cast<float>(Sets.size());
  // With 4 rows and a gap of 220 the rows start at 0, -220, -440 and -660, and the target is 660.
  DestinationPosition = {0, Gap * (rows - 1), 0};
  for (size_t i = 0; i < Sets.size(); ++i) {
    if (Sets[i]) Sets[i]->transform().SetLocalPosition({0, -Gap * static_cast<float>(i), 0});
  }
}

void S_ConnectingPage::OnDestroy() {
  if (Instance == this) Instance.reset();
}

void S_ConnectingPage::Update() {
  if (!_canScroll || Sets.empty()) return;
  const float step = speed * Time::deltaTime();
  const float top = Gap * static_cast<float>(Sets.size() - 1);
  for (const auto& row : Sets) {
    if (!row) continue;
    Transform& t = row->transform();
    const Vec3 at = t.localPosition();
    const Vec3 to = DestinationPosition - at;
    const float left = glm::length(to);
    // A row within one step lands exactly on the target, which avoids an overshoot and a division
    // by a zero length.
    t.SetLocalPosition(left <= step || left == 0 ? DestinationPosition : at + to * (step / left));
    // Wrapping to one gap below zero keeps the spacing: as one row of four reaches 660, the others
    // stand at 440, 220 and 0.
    if (t.localPosition().y >= top) t.SetLocalPosition({0, -Gap, 0});
  }
}

void S_ConnectingPage::Open() {
  menu::ShowPage(*this, m_MainObj);
  SetText(Text_PlayerName, Prefs::_sPlayerName());
  const LevelData* track = S_LevelSelectionPageMPHandler::TrackOf(Prefs::SelectedTheme(), Prefs::SelectedLevelMP());
  // The fee is half the track's reward in whole coins, so 501 gives 250; without a track it shows
  // 0.
  const std::string fee = std::to_string(track ? track->LevelReward / 2 : 0);
  for (const auto& t : Text_EntryCoins) SetText(t, fee);
  StartRoutine(Show());
}

void S_ConnectingPage::Close() { menu::HidePage(*this, m_MainObj, kCloseSeconds); }

void S_ConnectingPage::OnLoadScene() { Engine::Get().scenes().LoadScene(scene_names::kLoading); }

Routine S_ConnectingPage::Show() {
  co_await Wait(kFirstWait);
  _canScroll = true;
  engine::Ref<GameObject> avatar = OpponentAvatar ? &OpponentAvatar->gameObject() : nullptr;
  SetShown(ScrollObj, true);
  SetShown(m_SearchingObj, true);
  SetShown(avatar, false);
  SetText(Text_OppName, " ");
  co_await Wait(kWallSeconds);

  _canScroll = false;
  SetShown(ScrollObj, false);
  SetShown(m_SearchingObj, false);
  SetShown(avatar, true);
  const LevelInfo& info = S_Mainmenu::Instance ? S_Mainmenu::Instance->Levels() : LevelInfo::Get();
  if (!info.spr_Opp.empty()) {
    // The upper bound is exclusive, so the pick is a valid index into the list.
    const int pick = Random::Range(0, static_cast<int>(info.spr_Opp.size()));
    Prefs::_iOppSelectedAvatar(pick);
    if (OpponentAvatar) OpponentAvatar->sprite = info.spr_Opp[static_cast<size_t>(pick)];
  }
  if (!info._sOpponentNames.empty()) {
    OppName = info._sOpponentNames[static_cast<size_t>(
        Random::Range(0, static_cast<int>(info._sOpponentNames.size())))];
    Prefs::_sOppName = OppName;
  }
  SetText(Text_OppName, OppName);
  SetShown(_gStartObj, true);
  SetText(Text_Timer, "3");
  co_await Wait(kCountSeconds);
  // The 3 is already up without a sound; 2, 1 and 0 each come with one, and the load follows 0
  // without a wait.
  for (const char* count : {"2", "1"}) {
    SoundManager::Play(SoundEffect::Coin);
    SetText(Text_Timer, count);
    co_await Wait(kCountSeconds);
  }
  SoundManager::Play(SoundEffect::Coin);
  SetText(Text_Timer, "0");
  OnLoadScene();
}
