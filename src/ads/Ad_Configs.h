#pragma once
// The ad configuration asset: pop-up design switches, pop-up level lists, the
// action and page tables of the ad policy, the network rotation lists. Its
// stored values come from data/ads/ad_configs.json; OnEnable (when the asset
// is loaded) and InitValues reset the run-time fields to the code defaults,
// and the cross-promotion feed then overwrites them.
//
// The two tables are looked up by position: entry i of M_Ad_ButtonAction is
// Actiontype i, entry i of M_Ad_BannerAtPage is PageType i.
#include <array>
#include <string>
#include <vector>

#include "ads/AdTypes.h"

struct Ad_ButtonAction {
  Actiontype CurrentAction = Actiontype::Launch_Ad;
  // The action requests an interstitial.
  bool IsActive = false;
};

struct Ad_BannerAtPage {
  PageType CurrentPage = PageType::Menu;
  // A banner is wanted on this page.
  bool IsActive = false;
};

class Ad_Configs {
 public:
  std::string LocalVersion;
  std::string LiveVersion;
  // Pop-up design switches, compared with exactly 1.0.
  float SharePopDesign = 0;
  float WatchToUnlockPopDesign = 0;
  float GiftBoxPopDesign = 0;
  float DailyGiftsPopDesign = 0;
  float OfflineEarningsPopDesign = 0;
  float CoinsAddedPopDesign = 0;
  // Interstitial delay, seconds (90 until reset); carried, no decision reads it.
  int AdDelay = 90;
  float LastAdShownTime = 0;
  int IsDebugOn = 0;
  int IsAdsOn = 0;
  int IsMenuAdOn = 0;
  int IsNativeAdOn = 0;
  std::vector<int> WatchToUnlockPopList_LC;
  std::vector<int> WatchToUnlockPopList_LF;
  std::vector<int> RatingPopInLevels;
  std::vector<int> SharingPopInLevels;
  std::vector<int> GiftPopInLevels;
  std::vector<int> GiftBoxCoinsList;
  std::string MenuAdImgLink, MenuAdLinkTo;
  std::string ExitAdImgLink, ExitAdLinkTo;
  std::string MenuAdUrl;
  std::vector<std::string> MgImgLinkList, MgLinkToList;
  std::array<Ad_ButtonAction, kActiontypeCount> M_Ad_ButtonAction{};
  std::array<Ad_BannerAtPage, kPageTypeCount> M_Ad_BannerAtPage{};
  std::vector<int> RotationAdsList{1, 2};
  std::vector<int> RotationVideoAdsList{1, 2};
  std::vector<int> RotationBannerAdsList{1, 2};
  // Per format (0 rewarded, 1 interstitial, 2 banner): 1 = always start from
  // the first network of the format's list, other = rotate.
  std::vector<int> AdPriorityList{1, 1, 1};
  int IsRwdAdBreakEnabled = 0;
  int AdStartFromlvl = 0;

  // Resets the run-time fields to the code defaults: versions, delay values,
  // switches, lists, links, more-games lists, action table, page table,
  // rotation lists, IsRwdAdBreakEnabled. The pop-up design values,
  // GiftBoxCoinsList, AdPriorityList and the tables' labels stay.
  void InitValues();
  // The asset was loaded: LocalVersion = the app's version, then InitValues.
  void OnEnable();
  // The asset goes: InitValues.
  void OnDestroy() { InitValues(); }

  // Reads the stored values. Returns "" or "FILE: field: problem" (the asset
  // then keeps its construction values for that field and every later one).
  std::string LoadStored(const std::string& path);

  // The update check: true when the published version (LiveVersion) is newer
  // than the installed one (LocalVersion), comparing the dotted parts as
  // numbers from the left; a published part of 0 or below is passed over and
  // parts beyond the installed version's length are ignored. A part that is
  // not a number makes the check false (a malformed feed).
  static bool IsUpdateAvailable(const std::string& localVersion, const std::string& liveVersion);

  // The app's version string.
  static std::string AppVersion();
};
