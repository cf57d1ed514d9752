/*
 * Builds the ad system's objects once and keeps them across scene loads. The stored configuration
 * is loaded first and handed to the manager, whose object stays switched off until its fields are
 * filled. The overlays and pages follow, and last comes one shared object with the controller, the
 * wrapper and the handlers. Canvases made here carry fixed sorting orders, 40 for launch loading,
 * 220 for the fake loading bar and 240 for the ad-break notice, so the notice draws on top of the
 * other two.
 */
#include "scenes/AdObjects.h"

#include "ads/AD_Wrapper.h"
#include "ads/AdBreakPopHandler.h"
#include "ads/AdManager.h"
#include "ads/AdNetworkController_Single.h"
#include "ads/AdOverlay.h"
#include "ads/ConsentForm.h"
#include "ads/ExitPopUp.h"
#include "ads/FakeLoading.h"
#include "ads/GDPRAndATT.h"
#include "ads/MenuAdPage.h"
#include "ads/NativeAdHandler.h"
#include "ads/RemoteConfigHandler.h"
#include "ads/XMLReader.h"
#include "platform/core/DataPath.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace scenes {

using namespace engine;

namespace {

// The launch loading screen under the splash: once the splash has gone it
// shows the menu scene's loading progress until that scene is up.
void BuildLoadingOverlay(Scene& scene, AdManager& manager) {
  GameObject* canvas = CreateCanvas(scene, "LaunchLoading", 40);
  CreatePanel(&canvas->transform(), "Background", Stretch(-4, -4, -4, -4),
              {.color = UiColors::kPurple, .cornerRadius = 0, .outlineWidth = 0, .gradient = true,
               .gradientTop = UiColors::kPink, .shadow = false, .raycastTarget = false});
  CreateImage(&canvas->transform(), "Logo", "coaster_4", Place(Anchor::Center, {0, 380}, {420, 420}));
  CreateText(&canvas->transform(), "Title", "COASTER RUSH", Place(Anchor::Center, {0, 40}, {1000, 200}),
             {.fontSize = 150, .color = UiColors::kYellow, .outlineWidth = 10});
  // The manager gets the text and slider components themselves, so it can write the progress
  // without searching the canvas.
  manager.LoadingTxt = CreateText(&canvas->transform(), "LoadingTxt", "Loading 0%",
                                  Place(Anchor::Bottom, {0, 340}, {760, 90}), {.fontSize = 60})
                           ->GetComponent<Text>();
  manager.LoadingBar = CreateSlider(&canvas->transform(), "LoadingBar", Place(Anchor::Bottom, {0, 260}, {760, 56}),
                                    {.fill = UiColors::kYellow})
                           ->GetComponent<Slider>();
  // The canvas is hidden after its parts are made and is handed over as Loading, which leaves it
  // to the manager to show it.
  canvas->SetActive(false);
  manager.Loading = canvas;
  Engine::Get().scenes().DontDestroyOnLoad(canvas);
}

GameObject* BuildFakeLoading(Scene& scene) {
  GameObject* canvas = CreateCanvas(scene, "FakeLoading", 220);
  CreateBackdrop(&canvas->transform(), "Backdrop");
  CreateText(&canvas->transform(), "Text", "Loading...", Place(Anchor::Bottom, {0, 420}, {760, 100}), {.fontSize = 64});
  GameObject* bar = CreateSlider(&canvas->transform(), "Bar", Place(Anchor::Bottom, {0, 330}, {760, 56}),
                                 {.fill = UiColors::kGreen});
  // Switched off before the component is added, so that fillSlider is set by the time the canvas
  // is first shown. The caller gets the canvas to pass on to the wrapper.
  canvas->SetActive(false);
  auto* fake = canvas->AddComponent<FakeLoading>();
  fake->fillSlider = bar->GetComponent<Slider>();
  Engine::Get().scenes().DontDestroyOnLoad(canvas);
  return canvas;
}

void BuildAdBreakNotice(Scene& scene) {
  GameObject* canvas = CreateCanvas(scene, "AdBreak", 240);
  GameObject* panel = CreatePanel(&canvas->transform(), "Panel", Place(Anchor::Center, {0, 0}, {860, 420}));
  CreateText(&panel->transform(), "Text", "Ad break\nA short video comes next", Stretch(40, 40, 40, 40),
             {.fontSize = 64, .color = UiColors::kNavy, .outlineWidth = 0, .shadow = false});
  // The handler sits on the canvas and gets the panel as a field: hiding the panel leaves the
  // handler's own object active.
  canvas->AddComponent<AdBreakPopHandler>()->Panel = panel;
  Engine::Get().scenes().DontDestroyOnLoad(canvas);
}

}  // namespace

void BuildAdObjects(Scene& scene) {
  // The manager outlives scene changes, so its instance tells that the whole set exists. A second
  // build would leave duplicates that no scene load removes.
  if (AdManager::instance) return;

  auto configs = std::make_shared<Ad_Configs>();
  const std::string problem = configs->LoadStored(DataPath("ads/ad_configs.json"));
  // A problem with the stored file is logged and the build goes on with whatever the configuration
  // object holds.
  if (!problem.empty()) Log::Warn("ads: ", problem);
  // The configuration is a shared object that belongs to no GameObject, so OnEnable is called by
  // hand here, after the values are loaded.
  configs->OnEnable();

  GameObject* managerObject = scene.CreateObject("AdManager");
  // The object is off while the component is added and its configuration and loading overlay are
  // set; switching it on further down lets the manager begin with all of them in place.
  managerObject->SetActive(false);
  auto* manager = managerObject->AddComponent<AdManager>();
  manager->M_Ad_Configs = configs;
  BuildLoadingOverlay(scene, *manager);
  Engine::Get().scenes().DontDestroyOnLoad(managerObject);
  managerObject->SetActive(true);

  AdOverlay::Build(scene);
  ConsentForm::Build(scene);
  BuildAdBreakNotice(scene);
  // The feed's views exist from launch on: its downloads write into them.
  MenuAdPage::Build(scene);
  NativeAdHandler::Build(scene);
  ExitPopUp::Build(scene);

  GameObject* ads = scene.CreateObject("Ads");
  ads->AddComponent<AdNetworkController_Single>();
  auto* wrapper = ads->AddComponent<AD_Wrapper>();
  // The wrapper keeps the hidden canvas and not the FakeLoading component on it.
  wrapper->FakeLoading = BuildFakeLoading(scene);
  ads->AddComponent<RemoteConfigHandler>();
  ads->AddComponent<XMLReader>();
  auto* consent = ads->AddComponent<GDPRAndATT>();
  if (!AdNetworkSettings::NetworkOn(DataPath("ads/ad_network.json"))) {
    // A player (or a run) without ads is asked for no consent and starts no ad network.
    consent->SetEnabled(false);
    Log::Info("ads: the ad network is off (ads_network=off): no consent form, no ads");
  }
  Engine::Get().scenes().DontDestroyOnLoad(ads);
}

}  // namespace scenes
