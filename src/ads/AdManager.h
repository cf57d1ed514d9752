#pragma once
// The ad policy and the launch sequence: one persistent object of the launch
// scene, reached through `instance` from every scene.
//  - Launch: it shows its loading overlay, waits 3 s (0 s once the feed has
//    a menu-ad image or switches menu ads off) and loads the menu scene
//    (build position 1) in the background while its bar shows a drawn share
//    of dummy progress, then the real progress; the overlay goes once the
//    scene is up. A scene loaded some other way first (automation loading a
//    level) counts as that first load.
//  - Policy: pages report themselves (RunActions with a PageType) and player
//    actions (RunActions with an Actiontype); the configuration's tables
//    decide which actions request an interstitial, and the page reports open
//    the engagement pop-ups (through their instances; a pop-up missing in
//    this run is logged instead). No interstitial opens while a race
//    is being played.
//  - Entry points for pages: social links, more games and the privacy page
//    (addresses are service settings), AddCoinsWithDelay, toasts and prompts.
//
// Saved settings: "SessionCount" (launches), "LevelsPageNavigationCount" and
// "UpgradePageNavigationCount" (page visits, read default 1), "YoutubeUsed",
// "TwitterUsed", "FacebookUsed", "InstagramUsed" ("true" once followed).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdTypes.h"
#include "ads/Ad_Configs.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class Text;
class Slider;
class Scene;
}  // namespace engine

class AdManager : public engine::Component {
 public:
  using PageType = ::PageType;
  using Actiontype = ::Actiontype;
  using RewardDescType = ::RewardDescType;
  using RewardType = ::RewardType;
  enum class GameCategory : int { Driving = 0, Simulation = 1, Action = 2, Racing = 3, Casual = 4, Tapping = 5, Match3 = 6, Other = 7 };
  enum class Ad_Type : int { Network0 = 0, Network1 = 1, Network2 = 2, Network3 = 3 };
  enum class e_publisher : int { Orvendale = 0, Pillowick = 1, Tessaroon = 2, Marbleck = 3 };
  using RewardVideoCallback = std::function<void(bool rewarded)>;

  // The engagement pop-ups the policy opens.
  enum class PopUp { MenuAdPage, DailyGiftPage, OfflineEarningsPage, RatePage, SharePage, GiftBoxPopUp, WatchToUnlockPopUp };

  // The live manager; empty when there is none.
  static inline engine::Ref<AdManager> instance;

  // ---- settings (scene values) -------------------------------------------------
  e_publisher m_publisher = e_publisher::Pillowick;
  GameCategory Game_Category = GameCategory::Racing;
  std::string AllCommonUrl;
  bool b_IslandScape = false;
  float menuAdDelay = 1;
  int WelcomeGiftReward = 0;
  int RewardToWatchAnotherVideo = 0;
  int OfflineBonus_Hour = 200;
  int DailyBonus = 1000;
  std::shared_ptr<Ad_Configs> M_Ad_Configs;
  engine::Ref<engine::GameObject> Loading;
  engine::Ref<engine::Text> LoadingTxt;
  engine::Ref<engine::Slider> LoadingBar;
  engine::Ref<engine::GameObject> EventSystemObj;
  engine::Ref<engine::GameObject> Upgrades_N_Camera;

  // ---- run-time state -------------------------------------------------------------
  std::string MenuAdTexture, ExitAdTexture;  // the feed's images (names); empty until then
  std::vector<std::string> MgImgList;
  bool IsMenuLoaded = false;
  bool IsMenuAdShown = false;
  bool IsShowBannerAd = false;
  bool IsForceHideBannerAd = false;
  bool IsShowLaunchAppOpenAdFirstTime = true;
  int SessionCount = 0;
  int PageNavigateCount = 0;
  int AdIndexAtRAdsList = -1, AdIndexAtVideoRAdsList = -1, AdIndexAtBannerAdsList = -1;
  RewardVideoCallback RewardSuccessEvent;
  engine::RoutineHandle OpenMenuRoutine;
  float DummyLoadingvalue = 0.5f;
  float DummyLoadingPercentage = 0;
  float FinalLoadingPercentage = 0;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ---- reports ---------------------------------------------------------------------
  void RunActions(PageType CurrentPage, int LvlNo = 1, int score = 0);
  void RunActions(Actiontype CurrentAction, int LvlNo = 1, int score = 0);
  void ShowAd();
  void ShowRewardVideoWithCallback(RewardVideoCallback callback);
  void VideoWatchedSuccessfully(bool isRewarded);
  void SetInitialAdIndex();
  bool isWifi_OR_Data_Availble() const;
  bool IsOtherAdNetworkAvailable(int network);
  void setNextInterstitialAdIndex();
  void setNextVideoAdIndex();
  void SetBannerAdIndex();

  // ---- pop-up checks ---------------------------------------------------------------
  void CheckNDisplayReopenPopups();
  bool CheckAndDisplayRateNSharePopUp(int LvlNo);
  void CheckAndDisplayLCpopUp(int LvlNo);
  void CheckAndDisplayLFpopUp(int LvlNo);

  // ---- entry points for pages -------------------------------------------------------
  void ShowToast(const std::string& message);
  void Share(int rewardCoins);
  void ShowRatePopUp();
  void ShowSharePopUp();
  void ShowSocialBtns();
  void HideSocialBtns();
  void YoutubeSubscribe(int rewardCoins);
  void TwitterFollow(int rewardCoins);
  void FBLike(int rewardCoins);
  void InstagramFollow(int rewardCoins);
  void ShowMoreGames();
  void PrivayPolicyClick();
  void AddCoinsWithDelay(float seconds, int coins, RewardDescType reason);
  // Template entry points that do nothing in this game.
  void RequestAd() {}
  void RequestRewardVideo() {}
  void Request_Banner_Ad() {}
  void CheckNShowBannerAd() {}
  void hideBannerAd() {}
  void CheckGoogleSignIn() {}
  void ShowLeaderBoards() {}
  void ShowAchievements() {}
  void SubmitScore(int) {}
  void UnlockAchievements(int) {}
  void EnableParticlesCamera() {}
  void DisableParticlesCamera() {}

  // ---- launch sequence ----------------------------------------------------------------
  void LoadFirstScene();
  // Stops the open-menu sequence and starts it again with this wait (the
  // feed does so with 0 s when menu ads or ads are off); nothing once the
  // menu load has begun.
  void RestartOpenMenu(float waitSeconds);
  // The launch overlay's text and bar (text "" while hidden).
  std::string loadingText() const;

  // Opens a pop-up through its instance; virtual so that a test can stand in
  // for the pop-ups. A pop-up missing in this run is logged.
  virtual void OpenPopUp(PopUp which, double hours = 0);
  static const char* PopUpName(PopUp which);

 private:
  engine::Routine OpenMenuScene(float waitSeconds);
  engine::Routine LoadScene();
  engine::Routine AddCoinsAfter(float seconds, int coins, RewardDescType reason);
  void ShowProgress(float share);
  void OnSceneLoaded(engine::Scene& scene);
  void FollowSocial(const char* setting, const char* usedKey, int rewardCoins);
  void InitValues();
  std::string BuildMenuAdUrl() const;

  bool listening_ = false;
  bool enabledNow_ = false;
};
