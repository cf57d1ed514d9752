/*
 * Draws ads over the game: one full-screen ad at a time, held in ad_, and two strips that mirror
 * the controller's banner and medium-rectangle flags. Build makes the canvas with its parts
 * hidden, and Present hands an ad to the live Instance. Show stops game time and starts the
 * countdown, Update runs it down and reports the ad watched, and Close restores game time and
 * reports it closed. Build and Awake must have run before Present can accept an ad.
 */
#include "ads/AdOverlay.h"

#include <cmath>

#include "ads/AdNetworkController_Single.h"
#include "menu/UiTag.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/BackKey.h"
#include "platform/input/Input.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

using namespace engine;

namespace {

constexpr int kSortingOrder = 300;  // over pages, pop-ups and the launch overlay

const char* Title(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "Advertisement";
    case AdFormat::Rewarded: return "Rewarded video";
    case AdFormat::RewardedInterstitial: return "Rewarded advertisement";
    case AdFormat::AppOpen: return "Sponsored";
    default: return "Advertisement";
  }
}

bool Pays(AdFormat format) { return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial; }

// The position is an AdPosition passed as an int; a value other than top or bottom lands in the
// centre.
RectDef MrecRect(int position) {
  const Vec2 size{810, 675};
  if (position == static_cast<int>(AdPosition::Top)) return Place(Anchor::Top, {0, -260}, size);
  if (position == static_cast<int>(AdPosition::Bottom)) return Place(Anchor::Bottom, {0, 260}, size);
  return Place(Anchor::Center, {0, 0}, size);
}

}  // namespace

AdOverlay* AdOverlay::Build(Scene& scene) {
  GameObject* canvas = CreateCanvas(scene, "AdOverlay", kSortingOrder);
  auto* overlay = canvas->AddComponent<AdOverlay>();

  GameObject* banner = CreatePanel(&canvas->transform(), "Banner", BottomBar(150),
                                   {.color = UiColors::kNavy, .cornerRadius = 0, .outlineWidth = 0,
                                    .shadow = false, .raycastTarget = false});
  CreateText(&banner->transform(), "Text", "AD  ·  Coaster Rush Deluxe - ride every rail!", Stretch(30, 10, 30, 10),
             {.fontSize = 46, .color = UiColors::kYellow, .outlineWidth = 0, .shadow = false});
  banner->SetActive(false);
  overlay->Banner = banner;

  GameObject* mrec = CreatePanel(&canvas->transform(), "Mrec", MrecRect(static_cast<int>(AdPosition::Center)),
                                 {.color = UiColors::kTeal, .gradient = true, .gradientTop = UiColors::kBlue,
                                  .raycastTarget = false});
  CreateText(&mrec->transform(), "Tag", "AD", Place(Anchor::TopLeft, {60, -50}, {120, 70}),
             {.fontSize = 44, .color = UiColors::kYellow});
  CreateText(&mrec->transform(), "Text", "Build your own park!\nCoaster Tycoon Kids", Stretch(40, 40, 40, 100),
             {.fontSize = 70});
  mrec->SetActive(false);
  overlay->Mrec = mrec;

  GameObject* full = CreateUiObject(&canvas->transform(), "FullScreen", Stretch());
  CreateBackdrop(&full->transform(), "Backdrop", {0.05f, 0.03f, 0.10f, 0.96f});
  GameObject* panel = CreatePanel(&full->transform(), "Panel", Place(Anchor::Center, {0, 40}, {940, 1380}),
                                  {.color = UiColors::kPurple, .gradient = true, .gradientTop = UiColors::kPink});
  CreateText(&panel->transform(), "Tag", "AD", Place(Anchor::TopLeft, {70, -60}, {140, 80}),
             {.fontSize = 52, .color = UiColors::kYellow});
  overlay->FormatTxt = CreateText(&panel->transform(), "Format", "Advertisement",
                                  Place(Anchor::Top, {0, -170}, {820, 110}), {.fontSize = 72})
                           ->GetComponent<Text>();
  CreateImage(&panel->transform(), "Picture", "coaster_2", Place(Anchor::Center, {0, 170}, {560, 560}));
  CreateText(&panel->transform(), "Pitch", "Candy Coaster Mania\nFree to play!", Place(Anchor::Center, {0, -230}, {820, 200}),
             {.fontSize = 64, .color = UiColors::kCream});
  overlay->CountdownTxt = CreateText(&panel->transform(), "Countdown", "", Place(Anchor::Bottom, {0, 140}, {820, 90}),
                                     {.fontSize = 54, .color = UiColors::kYellow})
                              ->GetComponent<Text>();
  GameObject* close = CreateButton(&full->transform(), "Close", Place(Anchor::Bottom, {0, 170}, {520, 150}),
                                   {.color = UiColors::kGreen, .label = "CLOSE"});
  TagButton(close, "AdOverlay", "Close");
  overlay->CloseBtn = close->GetComponent<Button>();
  overlay->CloseLabel = close->transform().Find("Label") ? close->transform().Find("Label")->gameObject().GetComponent<Text>()
                                                         : nullptr;
  overlay->CloseBtn->onClick.Add(overlay, "Close", [overlay] { overlay->Close(); });
  // `print ui` lists the showing ad as AdOverlay:<format>; Show names the format.
  overlay->PageTag = TagPage(full, "AdOverlay");
  full->SetActive(false);
  overlay->FullScreen = full;
  // The overlay has to outlive scene changes, because Present reaches it through Instance
  // whichever scene is loaded.
  Engine::Get().scenes().DontDestroyOnLoad(canvas);
  return overlay;
}

void AdOverlay::Awake() {
  // The first overlay keeps the role, the reverse of the controller, where the newest wins.
  if (!Instance) Instance = this;
}

void AdOverlay::OnDestroy() {
  // Destroyed with an ad up, the overlay would otherwise leave the game stopped at time scale 0.
  if (ad_) Time::SetTimeScale(timeScaleBefore_);
  if (Instance.get() == this) Instance.reset();
}

bool AdOverlay::Present(std::shared_ptr<FullScreenAd> ad) {
  AdOverlay* overlay = Instance.get();
  // A second ad is refused, not queued; a filled ad_ marks the overlay as busy.
  if (!overlay || !ad || overlay->ad_) return false;
  overlay->Show(std::move(ad));
  return true;
}

void AdOverlay::Show(std::shared_ptr<FullScreenAd> ad) {
  ad_ = std::move(ad);
  secondsLeft_ = ad_->videoSeconds();
  // Read before the scale is set to 0, so closing returns to what was in force: 1 in normal play,
  // or 0 if the game was already stopped.
  timeScaleBefore_ = Time::timeScale();
  Time::SetTimeScale(0);
  if (FormatTxt) FormatTxt->text = Title(ad_->format());
  if (PageTag) PageTag->className = ShownName();
  if (FullScreen) FullScreen->SetActive(true);
  UpdateCountdown();
}

// Ads that pay a reward may be left early, and then ReportWatched is not called; the others must
// run out first.
bool AdOverlay::Skippable() const { return ad_ && Pays(ad_->format()); }

void AdOverlay::UpdateCountdown() {
  if (!ad_) return;
  const bool over = secondsLeft_ <= 0;
  if (CountdownTxt) {
    // Rounded up, so 4.2 s reads 5 and 0.3 s reads 1; a running countdown never shows 0.
    const int left = static_cast<int>(std::ceil(secondsLeft_));
    if (over) CountdownTxt->text = Pays(ad_->format()) ? "Reward earned!" : "You can close the ad now";
    else if (Pays(ad_->format())) CountdownTxt->text = "Reward in " + std::to_string(left) + " s";
    else CountdownTxt->text = "Ad ends in " + std::to_string(left) + " s";
  }
  if (CloseBtn) CloseBtn->gameObject().SetActive(over || Skippable());
  if (CloseLabel) CloseLabel->text = over ? "CLOSE" : "SKIP";
}

void AdOverlay::Update() {
  UpdateStrips();
  if (!ad_) return;
  if (secondsLeft_ > 0) {
    // Unscaled time is needed because Show set the time scale to 0, and scaled time would stand
    // still.
    secondsLeft_ -= Time::unscaledDeltaTime();
    // The outer test fails once the count has reached 0, so an ad is reported watched no more than
    // once.
    if (secondsLeft_ <= 0) {
      secondsLeft_ = 0;
      ad_->ReportWatched();
    }
    UpdateCountdown();
  }
  // The back key works after the countdown has ended, even for ads that the button can skip
  // earlier.
  if (secondsLeft_ <= 0 && Input::GetKeyDown("Escape")) {
    // The press is the ad's: no other back handler acts on it.
    BackKey::Consume();
    Close();
  }
}

void AdOverlay::Close() {
  if (!ad_) return;
  if (secondsLeft_ > 0 && !Skippable()) return;
  // The overlay is freed and time restored before ReportClosed, as listeners may present another
  // ad: with ad_ still set Present would refuse it, and with the scale still 0 Show would save 0
  // as the value to return to.
  std::shared_ptr<FullScreenAd> ad = std::move(ad_);
  ad_.reset();
  if (FullScreen) FullScreen->SetActive(false);
  Time::SetTimeScale(timeScaleBefore_);
  ad->ReportClosed();
}

void AdOverlay::UpdateStrips() {
  const AdNetworkController_Single* c = AdNetworkController_Single::instance.get();
  // A strip needs both the controller's flag and a visible view; without a controller both strips
  // are hidden.
  const bool banner = c && c->isBannerShown && c->bannerView && c->bannerView->visible();
  const bool mrec = c && c->isMRECShown && c->mrecView && c->mrecView->visible();
  if (Banner && Banner->activeSelf() != banner) Banner->SetActive(banner);
  if (Mrec && Mrec->activeSelf() != mrec) {
    if (mrec) {
      // The place is applied as the rectangle appears, not while it stays up. c is non-null here
      // because mrec is true.
      if (auto* rt = Mrec->GetComponent<RectTransform>()) ApplyRect(*rt, MrecRect(c->mrecView->position()));
    }
    Mrec->SetActive(mrec);
  }
}

std::string AdOverlay::ShownName() const {
  return ad_ ? "AdOverlay:" + std::string(AdFormatName(ad_->format())) : "";
}
