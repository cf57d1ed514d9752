#pragma once
// The menu hub over a waiting race: the canvas "Menu" with the hub
// (S_Mainmenu) and every page of the menu, each page added by its own page
// builder in build order. A page builder makes its objects under the layer it
// belongs to, sets its component's fields, tags its buttons and fields for
// automation (menu/UiTag.h) and registers how its page opens:
//
//   void BuildModePages(HubContext& ctx) {
//     GameObject* holder = CreateUiObject(ctx.pages, "ModePage", Stretch());
//     auto* page = holder->AddComponent<S_ModeSelectionPageHandler>();
//     ...
//     Ref<S_ModeSelectionPageHandler> ref(page);
//     ctx.hub.SetPageOpener("S_ModeSelectionPageHandler", [ref] { if (ref) ref->Open(); });
//   }
//
// Object paths: Menu (S_Mainmenu), Menu/Hub (MainPageObj) with
// Menu/Hub/TopBar/{Coins, Gems, Btn_Settings}, Menu/Hub/LeftColumn,
// Menu/Hub/RightColumn/{Btn_Coasters, Btn_Modes}, Menu/Hub/Panel (coaster and
// upgrade cards), Menu/Hub/Btn_Start, Menu/Hub/GiftSlots; Menu/Pages/<page>;
// Menu/Popups/<pop-up>.
#include <string>

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine
class S_Mainmenu;

namespace scenes {

struct HubContext {
  engine::Scene& scene;
  S_Mainmenu& hub;
  engine::Transform* canvas = nullptr;  // "Menu"
  engine::Transform* mainPage = nullptr;  // "Menu/Hub", the hub's own page (MainPageObj)
  // Free places on the hub for the buttons other pages bring (stacked top down, 200 x 200 each):
  engine::Transform* leftColumn = nullptr;   // "Menu/Hub/LeftColumn": store, daily reward
  engine::Transform* rightColumn = nullptr;  // "Menu/Hub/RightColumn": coasters, modes (the hub's own)
  engine::Transform* giftSlots = nullptr;    // "Menu/Hub/GiftSlots": a 1040 x 250 row above the bottom edge
  // The hub's coin and gem counters are buttons without a click handler: the store adds its own.
  engine::GameObject* coinsCounter = nullptr;
  engine::GameObject* gemsCounter = nullptr;
  engine::Transform* pages = nullptr;   // "Menu/Pages": full-screen pages, drawn over the hub in build order
  engine::Transform* popups = nullptr;  // "Menu/Popups": announcements and pop-ups, over every page
};

// Whether a race scene opens with the hub: every single-player race scene but
// the tutorial's; a multi-player race (reached through the connecting page)
// opens without it.
bool HubOpensOver(const std::string& raceScene);

// Builds the canvas, the hub and every page; the HUD's start button and top
// bar wait hidden until the hub's start. Call after the HUD is built.
void BuildHub(engine::Scene& scene);

// ---- page builders, in build order (one file each) ------------------------------
void BuildHubMainPage(HubContext& ctx);   // HubMainPage.cpp: wallet, coaster, upgrade panel, start
void BuildModePages(HubContext& ctx);     // HubModePages.cpp: modes, level lists, connecting page
void BuildThemePage(HubContext& ctx);     // HubThemePage.cpp: theme page and its chest
void BuildMoreGamesTile(HubContext& ctx);  // HubMoreGames.cpp: the feed's more-games tile
void BuildUpgradePages(HubContext& ctx);  // HubUpgradePages.cpp: coaster list, card pages, unlock announcement
void BuildRewardPages(HubContext& ctx);   // HubRewardPages.cpp: gift slots, gift page, store, daily reward
void BuildSettingsPages(HubContext& ctx); // HubSettingsPages.cpp: settings page, help layer

}  // namespace scenes
