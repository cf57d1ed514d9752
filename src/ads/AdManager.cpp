/*
 * Drives the launch and decides which ads and pop-ups follow the game's reports. Awake prepares
 * the settings in M_Ad_Configs, then Start shows the loading overlay and begins a chain of
 * routines that waits and loads the menu scene. IsMenuLoaded is shared by that chain,
 * RestartOpenMenu and OnSceneLoaded, and whichever sets it first ends the wait for the others.
 * Later, page reports lead to pop-up checks and action reports to an interstitial request through
 * AD_Wrapper. The rotation indexes are positions in the lists of M_Ad_Configs.
 */
#include "ads/AdManager.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "ads/AD_Wrapper.h"
#include "ads/MenuAdPage.h"
#include "platform/core/DataPath.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/net/Reachability.h"
#include "platform/net/ServiceSettings.h"
#include "platform/services/UrlOpener.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "profile/DateTime.h"
#include "popups/CallbacksController.h"
#include "popups/DailyGiftPage.h"
#include "popups/DateController.h"
#include "popups/GiftBoxPopUp.h"
#include "popups/NativeShareHandler.h"
#include "popups/OfflineEarningsPage.h"
#include "popups/RatePage.h"
#include "popups/SharePage.h"
#include "popups/SocialBtnsController.h"
#include "popups/ToastHandler.h"
#include "popups/WatchToUnlockPopUp.h"
#include "race/GameManager.h"

using engine::Log;
using engine::Prefs;
using engine::ServiceSettings;

namespace {

// Indexed by the value of Game_Category and used as feed file names, so the order must follow that
// enum. The eight entries match the 0 to 7 check in BuildMenuAdUrl.
constexpr const char* kCategoryNames[] = {"Driving", "Simulation", "Action", "Racing",
                                          "Casual",  "Tapping",    "Match3", "Other"};
// Indexed by the value of m_publisher and used to build setting names; callers check for 0 to 3
// first.
constexpr const char* kPublisherNames[] = {"Orvendale", "Pillowick", "Tessaroon", "Marbleck"};

bool Holds(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The launch bar's share is drawn apart from the game's seeded random source,
// so that the launch never shifts the draws a race makes.
float DrawDummyShare() {
  // Seeded once, at the first call; later calls continue the same sequence.
  static std::mt19937 random{static_cast<std::mt19937::result_type>(engine::Random::SeedFor("launch-bar"))};
  return std::uniform_real_distribution<float>(0.3f, 0.7f)(random);
}

// A publisher's address setting: "NAME_url" for the publisher in use, read
// from the services settings (data/services.json, --set).
std::string PublisherAddress(const std::string& name) { return ServiceSettings::Get(name, ""); }

// Time since a saved moment, measured by the date controller when there is
// one; a missing or unreadable key is a zero span.
TimeSpan SinceSaved(const char* key) {
  if (DateController* dates = DateController::Instance.get()) {
    // Any key other than the daily gift's gets the offline-earnings span, so a third saved moment
    // would need its own branch.
    return key == std::string(DateController::kDailyGiftKey) ? dates->GetTimeSpanDifference_DailyGift()
                                                            : dates->GetTimeSpanDifference_OfflineEarnings();
  }
  DateTime now;
  // A zero span fails both the 24-hour and the 1-hour test in CheckNDisplayReopenPopups, so
  // without a saved moment no pop-up opens.
  return DateController::Measure(key, now).value_or(TimeSpan(0));
}

}  // namespace

// ---- lifecycle ----------------------------------------------------------------------

void AdManager::Awake() {
  // A second manager is not destroyed: it leaves the shared slot alone and goes through the rest
  // of Awake with its own settings.
  if (instance && instance.get() != this) {
    Log::Warn("ads: a second ad manager was created; the first one stays");
  } else {
    instance = this;
  }
  // Settings supplied beforehand are kept as they are; only a newly made object is set up here.
  if (!M_Ad_Configs) {
    M_Ad_Configs = std::make_shared<Ad_Configs>();
    M_Ad_Configs->OnEnable();
  }
  // Puts the last ad one full delay before time 0: with a delay of 30 it becomes -30, so the wait
  // already counts as served at launch.
  M_Ad_Configs->LastAdShownTime = -static_cast<float>(M_Ad_Configs->AdDelay);
  const std::string url = BuildMenuAdUrl();
  // An empty result leaves the address already in the settings untouched.
  if (!url.empty()) M_Ad_Configs->MenuAdUrl = url;
  // The common feed's full address (allcomman.xml on the common feed server); empty: none.
  if (AllCommonUrl.empty()) AllCommonUrl = ServiceSettings::Get("feed_common_url", "");
  InitValues();
}

// Builds the category feed's address from the server setting. With category 3 and a publisher
// other than Orvendale, the server part is followed by "PromotionXmls/Racing.xml"; a missing final
// slash is added. An enum value out of range or an unset server gives an empty string.
std::string AdManager::BuildMenuAdUrl() const {
  const int publisher = static_cast<int>(m_publisher);
  const int category = static_cast<int>(Game_Category);
  if (publisher < 0 || publisher > 3 || category < 0 || category > 7) return "";
  // The promotion server of the build's publisher; empty: no category feed.
  std::string base = ServiceSettings::Get("promo_server", "");
  if (base.empty()) return "";
  if (base.back() != '/') base += '/';
  const std::string folder = m_publisher == e_publisher::Orvendale ? "PromotionXmls/Orvendale/" : "PromotionXmls/";
  return base + folder + kCategoryNames[category] + ".xml";
}

void AdManager::InitValues() {
  IsMenuLoaded = false;
  IsMenuAdShown = false;
  if (Upgrades_N_Camera) Upgrades_N_Camera->SetActive(false);
}

void AdManager::OnEnable() {
  enabledNow_ = true;
  // A manager that is enabled again already has its listener; a second one would run OnSceneLoaded
  // twice for each load.
  if (listening_) return;
  listening_ = true;
  // The scene manager keeps its listeners for good: this one does nothing
  // once its manager is gone or disabled.
  engine::Engine::Get().scenes().AddSceneLoadedListener([self = engine::Ref<AdManager>(this)](engine::Scene& s) {
    if (self && self->enabledNow_) self->OnSceneLoaded(s);
  });
}

void AdManager::OnDisable() {
  enabledNow_ = false;
  if (M_Ad_Configs) M_Ad_Configs->InitValues();
}

void AdManager::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void AdManager::Start() {
  // The screen never sleeps: the desktop build keeps the screen saver off through SDL's default.
  SetInitialAdIndex();
  // The share, between 0.3 and 0.7, up to which Update moves the bar on its own before real
  // progress takes over.
  DummyLoadingvalue = DrawDummyShare();
  DummyLoadingPercentage = 0;
  FinalLoadingPercentage = 0;
  if (Loading) Loading->SetActive(true);
  LoadFirstScene();
  // SessionCount holds the number of earlier sessions: the first run reads 0 and stores 1.
  SessionCount = Prefs::GetInt("SessionCount", 0);
  Prefs::SetInt("SessionCount", SessionCount + 1);
  gameObject().name = "AdManager";
}

// ---- launch sequence ---------------------------------------------------------------------

void AdManager::LoadFirstScene() {
  // Hidden first, so that the early return below leaves no overlay over a scene that is already
  // loaded.
  if (Loading) Loading->SetActive(false);
  if (IsMenuLoaded) return;
  if (Loading) Loading->SetActive(true);
  // Only one wait may be pending, or two routines could each try to open the menu.
  if (OpenMenuRoutine) StopRoutine(OpenMenuRoutine);
  // Waits 3 seconds while there is no menu ad picture, and not at all once there is one.
  // RestartOpenMenu can replace this wait.
  OpenMenuRoutine = StartRoutine(OpenMenuScene(MenuAdTexture.empty() ? 3.0f : 0.0f));
}

engine::Routine AdManager::OpenMenuScene(float waitSeconds) {
  co_await engine::Wait(waitSeconds);
  // OnSceneLoaded may have set the flag during the wait; loading the menu now would replace the
  // scene the player is in.
  if (IsMenuLoaded) co_return;
  StartRoutine(LoadScene());
  // Set as soon as the load is started, not when it ends, so that RestartOpenMenu cannot begin a
  // second load in between.
  IsMenuLoaded = true;
}

engine::Routine AdManager::LoadScene() {
  co_await engine::NextFrame();
  auto op = engine::Engine::Get().scenes().LoadSceneAsync(1);
  if (!op) {
    Log::Error("ads: the launch cannot load the menu scene (build position 1 is missing)");
    co_return;
  }
  while (!op->isDone) {
    FinalLoadingPercentage = op->progress;
    // Real progress is shown only above the drawn share. Below it Update moves the bar, and
    // showing both would make the bar jump back.
    if (op->progress > DummyLoadingvalue) ShowProgress(op->progress);
    co_await engine::NextFrame();
  }
}

void AdManager::Update() {
  // Creeps by 0.001 a frame, not by elapsed time: a share of 0.5 takes about 500 frames. It stops
  // early once real progress reaches the share.
  if (FinalLoadingPercentage < DummyLoadingvalue && DummyLoadingPercentage < DummyLoadingvalue) {
    DummyLoadingPercentage += 0.001f;
    ShowProgress(DummyLoadingPercentage);
  }
}

void AdManager::ShowProgress(float share) {
  // Rounds down, so a share of 0.456 reads "Loading 45%" and 100% appears only at a full 1.
  if (LoadingTxt) LoadingTxt->text = "Loading " + std::to_string(static_cast<int>(std::floor(share * 100))) + "%";
  if (LoadingBar) LoadingBar->SetValue(share);
}

std::string AdManager::loadingText() const {
  return Loading && Loading->activeInHierarchy() && LoadingTxt ? LoadingTxt->text : "";
}

void AdManager::OnSceneLoaded(engine::Scene& scene) {
  // Only scenes at build position 1 or above end the launch; the menu is at position 1.
  if (scene.buildIndex() <= 0) return;
  IsShowLaunchAppOpenAdFirstTime = false;
  // A first scene loaded before the launch wait ended (automation loading a
  // level) is the first load: the launch must not pull the player to the menu.
  IsMenuLoaded = true;
  // Runs just for the load that finds the overlay still up, so later scene loads leave
  // EventSystemObj alone.
  if (Loading && Loading->activeSelf()) {
    Loading->SetActive(false);
    if (EventSystemObj) EventSystemObj->SetActive(false);
  }
}

// ---- reports -----------------------------------------------------------------------------

void AdManager::RunActions(PageType page, int LvlNo, int score) {
  const int index = static_cast<int>(page);
  // The index goes straight into the per-page settings below, so a value outside the enum has to
  // stop here.
  if (!M_Ad_Configs || index < 0 || index >= kPageTypeCount) {
    Log::Warn("ads: page report ", index, " is not a page");
    return;
  }
  IsShowBannerAd = M_Ad_Configs->M_Ad_BannerAtPage[static_cast<size_t>(index)].IsActive;
  switch (page) {
    case PageType::Menu:
      // The menu ad takes the first menu visit that has a picture ready. Since IsMenuAdShown is
      // then set, later visits go on to the gift and offline-earnings check instead.
      if (M_Ad_Configs->IsMenuAdOn == 1 && !IsMenuAdShown && !MenuAdTexture.empty()) {
        IsForceHideBannerAd = true;
        OpenPopUp(PopUp::MenuAdPage);
        IsMenuAdShown = true;
      } else {
        IsForceHideBannerAd = false;
        CheckNDisplayReopenPopups();
      }
      break;
    case PageType::LvlSelection:
    case PageType::Upgrade: {
      const char* key = page == PageType::LvlSelection ? "LevelsPageNavigationCount" : "UpgradePageNavigationCount";
      // A missing count reads as 1, so the first visit stores 2. The two pages keep separate
      // counts in Prefs but share PageNavigateCount, which holds that of the page reported last.
      PageNavigateCount = Prefs::GetInt(key, 1);
      PageNavigateCount += 1;
      Prefs::SetInt(key, PageNavigateCount);
      break;
    }
    case PageType::InGame:
      IsForceHideBannerAd = false;
      break;
    case PageType::LCPage:
      // The two checks are independent: a level number found in both sets of lists can open a rate
      // or share page and a level-complete pop-up.
      CheckAndDisplayRateNSharePopUp(LvlNo);
      CheckAndDisplayLCpopUp(LvlNo);
      break;
    case PageType::LFPage:
      CheckAndDisplayLFpopUp(LvlNo);
      break;
    default:
      break;
  }
}

void AdManager::RunActions(Actiontype action, int LvlNo, int score) {
  const int index = static_cast<int>(action);
  if (!M_Ad_Configs || index < 0 || index >= kActiontypeCount) {
    Log::Warn("ads: action report ", index, " is not an action");
    return;
  }
  // A reference, not a copy, so that switching the entry off below changes the settings
  // themselves.
  Ad_ButtonAction& entry = M_Ad_Configs->M_Ad_ButtonAction[static_cast<size_t>(index)];
  if (!entry.IsActive) return;
  ShowAd();
  // The launch ad is asked for once: its entry goes off even when ShowAd dropped the request, and
  // later reports return at the check above.
  if (action == Actiontype::Launch_Ad) entry.IsActive = false;
}

void AdManager::ShowAd() {
  if (GameManager::InGamePlay()) {
    Log::Info("ads: interstitial request dropped: a race is being played");
    return;
  }
  if (AD_Wrapper* ads = AD_Wrapper::instance.get()) ads->ShowInterstitial();
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback callback) {
  // Only stores the action, replacing one still waiting. VideoWatchedSuccessfully runs it later
  // with the outcome.
  RewardSuccessEvent = std::move(callback);
  if (!M_Ad_Configs || M_Ad_Configs->IsRwdAdBreakEnabled != 1) setNextVideoAdIndex();
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
  if (!RewardSuccessEvent) return;
  // Moved out and cleared before the call, so the action runs at most once and may itself store a
  // new request without losing it.
  RewardVideoCallback callback = std::move(RewardSuccessEvent);
  RewardSuccessEvent = nullptr;
  callback(isRewarded);
}

bool AdManager::isWifi_OR_Data_Availble() const { return engine::Reachability::IsReachable(); }

// ---- rotation indexes ------------------------------------------------------------------------

void AdManager::SetInitialAdIndex() {
  IsForceHideBannerAd = true;
  // -1 means that the rotation has not begun; the three calls below turn it into position 0 when
  // there are settings.
  AdIndexAtRAdsList = AdIndexAtVideoRAdsList = AdIndexAtBannerAdsList = -1;
  if (M_Ad_Configs) M_Ad_Configs->LastAdShownTime = -static_cast<float>(M_Ad_Configs->AdDelay);
  setNextInterstitialAdIndex();
  setNextVideoAdIndex();
  SetBannerAdIndex();
}

namespace {
// Priority entry i, or 1 (start from the first network) when the list is short.
int Priority(const Ad_Configs& c, size_t i) { return i < c.AdPriorityList.size() ? c.AdPriorityList[i] : 1; }
// The next position in a rotation list; an empty list keeps position 0.
int Next(int index, const std::vector<int>& list) {
  // With three entries the position goes 0, 1, 2 and back to 0.
  return list.empty() ? 0 : (index + 1) % static_cast<int>(list.size());
}
}  // namespace

void AdManager::setNextInterstitialAdIndex() {
  if (!M_Ad_Configs) return;
  // A priority of 1 pins the rotation to the first entry. Entry 0 of the priority list governs
  // videos, entry 1 interstitials and entry 2 banners.
  if (AdIndexAtRAdsList == -1 || Priority(*M_Ad_Configs, 1) == 1) AdIndexAtRAdsList = 0;
  else AdIndexAtRAdsList = Next(AdIndexAtRAdsList, M_Ad_Configs->RotationAdsList);
}

void AdManager::setNextVideoAdIndex() {
  if (!M_Ad_Configs) return;
  if (AdIndexAtVideoRAdsList == -1 || Priority(*M_Ad_Configs, 0) == 1) AdIndexAtVideoRAdsList = 0;
  else AdIndexAtVideoRAdsList = Next(AdIndexAtVideoRAdsList, M_Ad_Configs->RotationVideoAdsList);
}

void AdManager::SetBannerAdIndex() {
  if (!M_Ad_Configs) return;
  const auto& p = M_Ad_Configs->AdPriorityList;
  // A priority list with fewer than three entries counts as 1 here too, which keeps banners at
  // position 0.
  if (AdIndexAtBannerAdsList != -1 && p.size() > 2 && p[2] != 1) {
    AdIndexAtBannerAdsList = Next(AdIndexAtBannerAdsList, M_Ad_Configs->RotationBannerAdsList);
  } else {
    AdIndexAtBannerAdsList = 0;
  }
}

bool AdManager::IsOtherAdNetworkAvailable(int network) {
  if (!M_Ad_Configs) return false;
  const auto& list = M_Ad_Configs->RotationVideoAdsList;
  // Pinned case: searches from the start for the first other network. With the list 2, 2, 5 and
  // network 2 it selects position 2 and returns true; if none differs, the index stays as it was.
  if (Priority(*M_Ad_Configs, 0) == 1) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i] != network) {
        AdIndexAtVideoRAdsList = static_cast<int>(i);
        return true;
      }
    }
    return false;
  }
  if (list.empty()) return false;
  // Rotating case: takes one step and tests only that entry. The index moves even when the answer
  // is false, so repeated calls walk round the list.
  AdIndexAtVideoRAdsList = Next(AdIndexAtVideoRAdsList, list);
  return list[static_cast<size_t>(AdIndexAtVideoRAdsList)] != network;
}

// ---- pop-up checks -------------------------------------------------------------------------------

void AdManager::CheckNDisplayReopenPopups() {
  if (!M_Ad_Configs) return;
  const TimeSpan sinceGift = SinceSaved("DailyGiftLastTime");
  const TimeSpan sinceOffline = SinceSaved("OfflineEarningsLastTime");
  // At most one pop-up opens, and the gift comes first: after 30 hours away both are due, but only
  // the gift shows if its design is on.
  if (M_Ad_Configs->DailyGiftsPopDesign == 1.0f && sinceGift.TotalHours() >= 24.0) {
    OpenPopUp(PopUp::DailyGiftPage);
  } else if (M_Ad_Configs->OfflineEarningsPopDesign == 1.0f && sinceOffline.TotalHours() >= 1.0) {
    OpenPopUp(PopUp::OfflineEarningsPage, sinceOffline.TotalHours());
  }
}

bool AdManager::CheckAndDisplayRateNSharePopUp(int LvlNo) {
  if (!M_Ad_Configs) return false;
  const bool online = isWifi_OR_Data_Availble();
  // A missing "IsRated" reads as not rated. For a level in both lists the rate page opens until
  // the game is rated, and the share page after that.
  if (online && Holds(M_Ad_Configs->RatingPopInLevels, LvlNo) && Prefs::GetString("IsRated", "false") == "false") {
    OpenPopUp(PopUp::RatePage);
  } else if (online && Holds(M_Ad_Configs->SharingPopInLevels, LvlNo)) {
    OpenPopUp(PopUp::SharePage);
  }
  return false;
}

void AdManager::CheckAndDisplayLCpopUp(int LvlNo) {
  if (!M_Ad_Configs || !isWifi_OR_Data_Availble()) return;
  if (M_Ad_Configs->GiftBoxPopDesign == 1.0f && Holds(M_Ad_Configs->GiftPopInLevels, LvlNo)) {
    OpenPopUp(PopUp::GiftBoxPopUp);
    // The gift box wins: a level that is also in the watch-to-unlock list opens just this one.
    return;
  }
  if (M_Ad_Configs->WatchToUnlockPopDesign == 1.0f && Holds(M_Ad_Configs->WatchToUnlockPopList_LC, LvlNo) &&
      Prefs::GetInt("UpgradeSingleItemWatch", 0) == 0) {
    OpenPopUp(PopUp::WatchToUnlockPopUp);
  }
}

void AdManager::CheckAndDisplayLFpopUp(int LvlNo) {
  if (!M_Ad_Configs || !isWifi_OR_Data_Availble()) return;
  // The same test as after a completed level, but against the list for failed levels, and with no
  // gift box ahead of it.
  if (M_Ad_Configs->WatchToUnlockPopDesign == 1.0f && Holds(M_Ad_Configs->WatchToUnlockPopList_LF, LvlNo) &&
      Prefs::GetInt("UpgradeSingleItemWatch", 0) == 0) {
    OpenPopUp(PopUp::WatchToUnlockPopUp);
  }
}

const char* AdManager::PopUpName(PopUp which) {
  switch (which) {
    case PopUp::MenuAdPage: return "MenuAdPage";
    case PopUp::DailyGiftPage: return "DailyGiftPage";
    case PopUp::OfflineEarningsPage: return "OfflineEarningsPage";
    case PopUp::RatePage: return "RatePage";
    case PopUp::SharePage: return "SharePage";
    case PopUp::GiftBoxPopUp: return "GiftBoxPopUp";
    case PopUp::WatchToUnlockPopUp: return "WatchToUnlockPopUp";
  }
  return "?";
}

// Replaces the pending launch wait with one of a new length, counted from now. Once the menu load
// has begun or another scene has loaded, it does nothing.
void AdManager::RestartOpenMenu(float waitSeconds) {
  if (IsMenuLoaded) return;
  if (OpenMenuRoutine) StopRoutine(OpenMenuRoutine);
  OpenMenuRoutine = StartRoutine(OpenMenuScene(waitSeconds));
}

void AdManager::OpenPopUp(PopUp which, double hours) {
  bool opened = true;
  switch (which) {
    case PopUp::MenuAdPage:
      // The assignment inside the condition is meant: it records whether the page exists, so that
      // one log line after the switch covers every missing page. The other cases work the same
      // way, and hours matters only to the offline-earnings page.
      if ((opened = static_cast<bool>(MenuAdPage::instance))) MenuAdPage::instance->Open();
      break;
    case PopUp::DailyGiftPage:
      if ((opened = static_cast<bool>(DailyGiftPage::Instance))) DailyGiftPage::Instance->Open();
      break;
    case PopUp::OfflineEarningsPage:
      if ((opened = static_cast<bool>(OfflineEarningsPage::Instance))) OfflineEarningsPage::Instance->Open(hours);
      break;
    case PopUp::RatePage:
      if ((opened = static_cast<bool>(RatePage::instance))) RatePage::instance->Open();
      break;
    case PopUp::SharePage:
      if ((opened = static_cast<bool>(SharePage::instance))) SharePage::instance->Open();
      break;
    case PopUp::GiftBoxPopUp:
      if ((opened = static_cast<bool>(GiftBoxPopUp::instance))) GiftBoxPopUp::instance->Open();
      break;
    case PopUp::WatchToUnlockPopUp:
      if ((opened = static_cast<bool>(WatchToUnlockPopUp::instance))) WatchToUnlockPopUp::instance->Open();
      break;
    default:
      opened = false;
      break;
  }
  if (!opened) Log::Info("ads: would open ", PopUpName(which), "; there is no such pop-up in this run");
}

// ---- entry points ------------------------------------------------------------------------------------

void AdManager::ShowToast(const std::string& message) {
  if (ToastHandler::Instance) ToastHandler::Instance->ShowToast(message);
  else Log::Info("toast: ", message);
}
void AdManager::Share(int) {
  if (NativeShareHandler::Instance) NativeShareHandler::Instance->NativeShareLink();
}
void AdManager::ShowRatePopUp() { OpenPopUp(PopUp::RatePage); }
void AdManager::ShowSharePopUp() { OpenPopUp(PopUp::SharePage); }
void AdManager::ShowSocialBtns() {
  if (SocialBtnsController::instance) SocialBtnsController::instance->Open();
}
void AdManager::HideSocialBtns() {
  if (SocialBtnsController::instance) SocialBtnsController::instance->Close();
}

// Opens the address stored under the given setting and marks the link as used at once, without
// waiting for any result. The coins follow 2 seconds later; zero or a negative amount credits
// none.
void AdManager::FollowSocial(const char* setting, const char* usedKey, int rewardCoins) {
  engine::UrlOpener::Open(ServiceSettings::Get(setting, ""));
  Prefs::SetString(usedKey, "true");
  if (rewardCoins > 0) AddCoinsWithDelay(2.0f, rewardCoins, RewardDescType::Sharing);
}

void AdManager::YoutubeSubscribe(int c) { FollowSocial("youtube_url", "YoutubeUsed", c); }
void AdManager::TwitterFollow(int c) { FollowSocial("twitter_url", "TwitterUsed", c); }
void AdManager::FBLike(int c) { FollowSocial("facebook_url", "FacebookUsed", c); }
void AdManager::InstagramFollow(int c) { FollowSocial("instagram_url", "InstagramUsed", c); }

void AdManager::ShowMoreGames() {
  const int publisher = static_cast<int>(m_publisher);
  // Guards the index into kPublisherNames below.
  if (publisher < 0 || publisher > 3) return;
  engine::UrlOpener::Open(PublisherAddress(std::string("developer_page_") + kPublisherNames[publisher]));
}

void AdManager::PrivayPolicyClick() {
  const int publisher = static_cast<int>(m_publisher);
  if (publisher < 0 || publisher > 3) return;
  engine::UrlOpener::Open(PublisherAddress(std::string("privacy_policy_") + kPublisherNames[publisher]));
}

void AdManager::AddCoinsWithDelay(float seconds, int coins, RewardDescType reason) {
  // Returns at once; the wait and the credit happen in the routine.
  StartRoutine(AddCoinsAfter(seconds, coins, reason));
}

engine::Routine AdManager::AddCoinsAfter(float seconds, int coins, RewardDescType reason) {
  co_await engine::Wait(seconds);
  // Looked up after the wait, so what counts is whether the bridge exists when the coins fall due.
  if (CallbacksController::instance) {
    CallbacksController::instance->AddCoins(coins, reason, RewardType::Coins);
  } else {
    Log::Warn("ads: ", coins, " coins not credited: there is no coin-credit bridge in this run");
  }
}
