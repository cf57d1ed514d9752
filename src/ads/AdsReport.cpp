/*
 * Builds a JSON snapshot of the ad system. DescribeAdsJson reads the singletons as they stand, and
 * a missing one turns into false, 0, null or "none", so the top-level keys are the same whatever
 * exists at that moment. ConfigJson and ConsentState supply the two values that need more work,
 * the configuration block and the consent step. The code sets no field of the objects it reports
 * on.
 */
#include "ads/AdsReport.h"

#include <nlohmann/json.hpp>

#include "ads/AD_Wrapper.h"
#include "ads/AdManager.h"
#include "ads/AdNetworkController_Single.h"
#include "ads/AdOverlay.h"
#include "ads/ConsentForm.h"
#include "ads/GDPRAndATT.h"
#include "ads/RemoteConfigHandler.h"

using nlohmann::json;

namespace {

// Fields are listed by hand, so one added to Ad_Configs shows up in the report only once it is
// added here as well.
json ConfigJson(const Ad_Configs& c) {
  // The index in each array is the enumeration value: right after InitValues, actions is true at 4
  // and 5, and pages at 6.
  json actions = json::array(), pages = json::array();
  for (const auto& a : c.M_Ad_ButtonAction) actions.push_back(a.IsActive);
  for (const auto& p : c.M_Ad_BannerAtPage) pages.push_back(p.IsActive);
  return json{{"LocalVersion", c.LocalVersion},
              {"LiveVersion", c.LiveVersion},
              {"SharePopDesign", c.SharePopDesign},
              {"WatchToUnlockPopDesign", c.WatchToUnlockPopDesign},
              {"GiftBoxPopDesign", c.GiftBoxPopDesign},
              {"DailyGiftsPopDesign", c.DailyGiftsPopDesign},
              {"OfflineEarningsPopDesign", c.OfflineEarningsPopDesign},
              {"CoinsAddedPopDesign", c.CoinsAddedPopDesign},
              {"AdDelay", c.AdDelay},
              {"LastAdShownTime", c.LastAdShownTime},
              {"IsDebugOn", c.IsDebugOn},
              {"IsAdsOn", c.IsAdsOn},
              {"IsMenuAdOn", c.IsMenuAdOn},
              {"IsNativeAdOn", c.IsNativeAdOn},
              {"WatchToUnlockPopList_LC", c.WatchToUnlockPopList_LC},
              {"WatchToUnlockPopList_LF", c.WatchToUnlockPopList_LF},
              {"RatingPopInLevels", c.RatingPopInLevels},
              {"SharingPopInLevels", c.SharingPopInLevels},
              {"GiftPopInLevels", c.GiftPopInLevels},
              {"GiftBoxCoinsList", c.GiftBoxCoinsList},
              {"MenuAdImgLink", c.MenuAdImgLink},
              {"MenuAdLinkTo", c.MenuAdLinkTo},
              {"ExitAdImgLink", c.ExitAdImgLink},
              {"ExitAdLinkTo", c.ExitAdLinkTo},
              {"MenuAdUrl", c.MenuAdUrl},
              {"MgImgLinkList", c.MgImgLinkList},
              {"MgLinkToList", c.MgLinkToList},
              {"M_Ad_ButtonAction", actions},
              {"M_Ad_BannerAtPage", pages},
              {"RotationAdsList", c.RotationAdsList},
              {"RotationVideoAdsList", c.RotationVideoAdsList},
              {"RotationBannerAdsList", c.RotationBannerAdsList},
              {"AdPriorityList", c.AdPriorityList},
              {"IsRwdAdBreakEnabled", c.IsRwdAdBreakEnabled},
              {"AdStartFromlvl", c.AdStartFromlvl}};
}

// The first match wins, so the order matters. An open form is reported as "form" even when
// initialization is done, and "given" or "waiting" appears only while it is not.
std::string ConsentState() {
  const GDPRAndATT* flow = GDPRAndATT::Instance.get();
  if (!flow) return "none";
  if (!flow->isActiveAndEnabled()) return "off";
  if (ConsentForm::Instance && ConsentForm::Instance->showing()) return "form";
  if (flow->isInitializationDone) return "done";
  return flow->CheckGDPRConsent() ? "given" : "waiting";
}

}  // namespace

std::string DescribeAdsJson() {
  const AD_Wrapper* w = AD_Wrapper::instance.get();
  const AdNetworkController_Single* c = AdNetworkController_Single::instance.get();
  const RemoteConfigHandler* r = RemoteConfigHandler::Instance.get();
  const AdOverlay* overlay = AdOverlay::Instance.get();
  // Each chain stops at the first null, so a missing controller or an empty ad slot reads as
  // false.
  json held{{"interstitial", c && c->interstitialAd && c->interstitialAd->CanShowAd()},
            {"rewarded", c && c->rewardedAd && c->rewardedAd->CanShowAd()},
            {"rewarded_interstitial", c && c->rewardedInterstitialAd && c->rewardedInterstitialAd->CanShowAd()},
            {"app_open", c && c->IsAppOpenAdAvailable()}};
  // Stays null when there is no controller or it has no ad showing.
  json showing = nullptr;
  if (c) {
    if (auto ad = c->showingAd()) showing = std::string(engine::AdFormatName(ad->format()));
  }
  // Both sides of the countdown choice are wrapped in json because a float and a null share no
  // type. The value is null with no ad up, but 0 when an ad is up and its countdown is over.
  json j{{"held", held},
         {"showing", showing},
         {"countdown", overlay && overlay->showing() ? json(overlay->secondsLeft()) : json(nullptr)},
         {"interstitialCallCount", w ? w->interstitialCallCount : 0},
         {"banner", c && c->IsBannerOnScreen()},
         {"mrec", c && c->IsMrecOnScreen()},
         {"adsInitialized", w && w->adsInitialized},
         {"BannerAd", r && r->BannerAd},
         {"InterstitialAd", r && r->InterstitialAd},
         {"RewardedAd", r && r->RewardedAd},
         {"RewardedInterstitialAd", r && r->RewardedInterstitialAd},
         {"AppOpenAd", r && r->AppOpenAd},
         {"MRECAd", r && r->MRECAd},
         {"isInitialized", r && r->isInitialized},
         {"remoteConfig", r ? r->startupState() : std::string("none")},
         {"consent", ConsentState()}};
  const AdManager* m = AdManager::instance.get();
  j["config"] = m && m->M_Ad_Configs ? ConfigJson(*m->M_Ad_Configs) : json(nullptr);
  // Without an indent argument dump writes no line breaks and escapes those inside strings, which
  // keeps the report on one line. The library sorts object keys, so they come out alphabetically
  // and not in the order written above.
  return j.dump();
}
