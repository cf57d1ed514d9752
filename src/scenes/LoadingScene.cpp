/*
 * Builds a static UI tree under one canvas and hands the two moving parts, the fill image and the
 * percentage text, to the page component on that canvas. Nothing here advances the progress: the
 * bar starts at 0 and the text at "0 %", and later changes go through those two references.
 */
#include "scenes/LoadingScene.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "race/LoadingPage.h"
#include "ui_anim/LoopScaleTweenAnim.h"

using namespace engine;

namespace scenes {

namespace {

constexpr Vec2 kBarSize{760, 64};

// Returns the inner image, not the bar object, because the fill amount is what the page has to
// drive.
Image* BuildBar(Transform* panel) {
  GameObject* bar = CreatePanel(panel, "Bar", Place(Anchor::Center, {0, -120}, kBarSize),
                                {.color = {0, 0, 0, 0.35f}, .cornerRadius = 32, .outlineWidth = 0, .shadow = false});
  GameObject* fill = CreateImage(&bar->transform(), "Fill", "", Stretch(6, 6, 6, 6), UiColors::kGreen);
  auto* image = fill->GetComponent<Image>();
  // The fill is inset by 6 on each side, so its radius is the bar's 32 less 6, which keeps both
  // curves parallel.
  image->cornerRadius = 26;
  image->type = ImageType::Filled;
  image->fillMethod = FillMethod::Horizontal;
  image->fillOrigin = static_cast<int>(OriginHorizontal::Left);
  image->fillAmount = 0;
  return image;
}

}  // namespace

void BuildLoadingScene(Scene& scene) {
  GameObject* canvas = CreateCanvas(scene, "Loading");
  auto* page = canvas->AddComponent<LoadingPage>();
  CreatePanel(&canvas->transform(), "Background", Stretch(-4, -4, -4, -4),
              {.color = UiColors::kBlue, .cornerRadius = 0, .outlineWidth = 0, .gradient = true,
               .gradientTop = UiColors::kTeal, .shadow = false, .raycastTarget = false});
  GameObject* panel = CreateUiObject(&canvas->transform(), "Panel", Place(Anchor::Center, {0, 0}, {900, 700}));
  GameObject* icon = CreateImage(&panel->transform(), "Icon", "coaster_0", Place(Anchor::Center, {0, 200}, {280, 280}));
  auto* bob = icon->AddComponent<LoopScaleTweenAnim>();
  // Both axes get the same factor, so the icon keeps its proportions while it pulses.
  bob->_xx = bob->_yy = 1.08f;
  bob->_time = 0.6f;
  bob->_easetype = EaseType::InOutSine;
  CreateText(&panel->transform(), "Title", "LOADING...", Place(Anchor::Center, {0, 10}, {800, 130}), {.fontSize = 96});
  page->_ProgressBarSlider = BuildBar(&panel->transform());
  GameObject* percent = CreateText(&panel->transform(), "Text_Percent", "0 %", Place(Anchor::Center, {0, -230}, {400, 100}),
                                   {.fontSize = 64});
  page->txt_Loading1 = percent->GetComponent<Text>();
}

}  // namespace scenes
