// The store: the daily deals at the top of a scrolling page, the gem and coin
// sections below; the hub's wallet counters open it at those sections.
#include <string>

#include "menu/S_DailyDealSlot.h"
#include "menu/S_Mainmenu.h"
#include "menu/S_StorePage.h"
#include "menu/UiTag.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scenes/HubBuilder.h"
#include "scenes/HubRewardParts.h"
#include "scenes/HubStyle.h"

using namespace engine;
using Cat = S_RewardCheckHandler::e_RewardCatagory;

namespace scenes {

namespace {

// The tag class for the store's widgets and also the key of its page opener, so the two stay in
// step.
constexpr const char* kClass = "S_StorePage";
// The deals panel's height in the scene; 500 once it holds three offers.
constexpr float kDealsPanelHeight = 885;

// Lets presses pass through a picture to what lies under it. Being in an unnamed namespace, it
// does not clash with the function of the same name in HubRewardPages.cpp.
void NoPointer(GameObject* go) {
  if (auto* image = go->GetComponent<Image>()) image->raycastTarget = false;
}

// Builds offer i and hands its widgets to an S_DailyDealSlot. Tiles are 280 wide and 300 apart:
// centres -300, 0 and 300 span -440 to 440 inside the 920 wide panel, so a fourth would not fit in
// the row. Name, value and price start blank for the slot to fill in.
void BuildDeal(Transform* panel, S_StorePage& store, int i, Cat category, bool cardDeal, const char* sprite) {
  GameObject* tile = CreatePanel(panel, "Deal_" + std::to_string(i), Place(Anchor::Top, {-300 + i * 300.0f, -110}, {280, 370}),
                                 {.color = UiColors::kWhite, .cornerRadius = 40, .outlineWidth = 4,
                                  .outlineColor = {0.12f, 0.07f, 0.2f, 0.25f}, .shadow = false, .raycastTarget = false});
  auto* deal = tile->AddComponent<S_DailyDealSlot>();
  deal->m_CurrentReward = category;
  deal->IsCardDeal = cardDeal;
  GameObject* icon = CreateImage(T(tile), "Icon", sprite, Place(Anchor::Top, {0, -70}, {130, 130}));
  NoPointer(icon);
  deal->m_DealImg = icon;
  GameObject* name = CreateText(T(tile), "Name", "", Place(Anchor::Top, {0, -10}, {260, 60}), InkText(34));
  deal->t_DealName = TextOf(name);
  TagField(name, "S_DailyDealSlot", "t_DealName", i);
  GameObject* value = CreateText(T(tile), "Value", "", Place(Anchor::Center, {0, -50}, {260, 70}),
                                 {.fontSize = 60, .color = UiColors::kYellow});
  deal->t_DealValue = TextOf(value);
  TagField(value, "S_DailyDealSlot", "t_DealValue", i);
  GameObject* buy = HubButton(T(tile), "Btn_Buy", Place(Anchor::Bottom, {0, 14}, {240, 96}), UiColors::kGreen, "", "");
  NoPointer(CreateImage(T(buy), "Gem", "gem", Place(Anchor::Left, {12, 6}, {64, 64})));
  // The gem ends at 12 + 64 = 76, so the left inset of 80 keeps the price clear of it.
  GameObject* price = CreateText(T(buy), "Price", "", Stretch(80, 16, 12, 6), {.fontSize = 50});
  deal->t_DealPrice = TextOf(price);
  TagField(price, "S_DailyDealSlot", "t_DealPrice", i);
  deal->BuyBtn = buy->GetComponent<Button>();
  OnClick(buy, deal, "BuyBtnClick", [deal] { deal->BuyBtnClick(); });
  TagButton(buy, "S_DailyDealSlot", "BuyBtnClick", i);
  // Appended, not placed by index, so the calls must come in order of i for list positions to
  // match the tag numbers.
  store.m_DailyDealSlotItems.push_back(deal);
}

// A section of the store: a heading and a row of packs (scene content the store only scrolls to).
void Section(Transform* parent, const std::string& name, float y, const std::string& heading, const char* sprite,
             const char* const (&packs)[3]) {
  // y is the offset from the parent's top. The packs argument is a reference to an array of
  // exactly three, so a list of another length does not compile and the loop below cannot run past
  // its end. The packs are plain panels with no button.
  GameObject* section = CreateUiObject(parent, name, Place(Anchor::Top, {0, y}, {900, 560}));
  CreateText(T(section), "Heading", heading, Place(Anchor::Top, {0, -20}, {900, 90}), InkText(64));
  for (int k = 0; k < 3; ++k) {
    GameObject* pack = CreatePanel(T(section), "Pack_" + std::to_string(k), Place(Anchor::Top, {-300 + k * 300.0f, -140}, {270, 340}),
                                   {.color = UiColors::kWhite, .cornerRadius = 40, .outlineWidth = 4,
                                    .outlineColor = {0.12f, 0.07f, 0.2f, 0.25f}, .shadow = false, .raycastTarget = false});
    NoPointer(CreateImage(T(pack), "Icon", sprite, Place(Anchor::Top, {0, -30}, {150, 150})));
    CreateText(T(pack), "Amount", packs[k], Place(Anchor::Bottom, {0, 40}, {250, 90}), InkText(56));
  }
}

}  // namespace

// Builds the shop page, then connects it to the hub. Inside the scroll content there are two
// blocks, the deals panel and one object holding everything below it; the toast stays outside the
// scroll. The hub's left column must exist already, while the wallet counters may be null.
void BuildStorePage(HubContext& ctx) {
  HubPageParts p = HubPage(ctx.pages, "StorePage", "SHOP", UiColors::kGreen, {1000, 1560});
  auto* store = p.root->AddComponent<S_StorePage>();
  store->m_MainObj = p.main;
  TagPage(p.main, kClass);
  OnClick(p.close, store, "BackBtnClick", [store] { store->BackBtnClick(); });
  TagButton(p.close, kClass, "BackBtnClick");

  // The content must be long enough for the lowest section: the sections begin at 905, and the
  // coin section ends 1610 + 560 further down, at 3075, within the 3900 given.
  GameObject* view = CreateScrollView(T(p.panel), "Scroll", Stretch(30, 30, 30, 150),
                                      {.contentLength = 3900, .movement = ScrollMovement::Clamped});
  store->_scroll = view->GetComponent<ScrollRect>();
  // Depends on the object names CreateScrollView gives its children. The result is used as a
  // parent straight away, so this path has to match.
  Transform* content = view->transform().Find("Viewport/Content");
  store->_content = RectTransform::Of(content);

  // The deals panel, at the top of the content.
  GameObject* deals = CreatePanel(content, "DailyDeals", Place(Anchor::Top, {0, -20}, {920, kDealsPanelHeight}),
                                  {.color = {1.0f, 0.93f, 0.75f, 1}, .cornerRadius = 50, .outlineWidth = 5,
                                   .shadow = false, .raycastTarget = false});
  // Kept so that the store can resize the panel; the sections object below is kept for the same
  // reason, to be moved to match.
  store->rt_DailyDeals = RectTransform::Of(T(deals));
  CreateText(T(deals), "Heading", "DAILY DEALS", Place(Anchor::Top, {-150, -10}, {560, 90}), InkText(60));
  GameObject* left = CreateText(T(deals), "LeftTime", "10:00:00", Place(Anchor::Top, {300, -14}, {300, 80}),
                                {.fontSize = 54, .color = UiColors::kOrange});
  store->t_DailyDeals_Left_Time = TextOf(left);
  TagField(left, kClass, "t_DailyDeals_Left_Time");
  // The calls run 0, 1, 2 to match the append order. The speed card is the one offer flagged as a
  // card deal.
  BuildDeal(T(deals), *store, 0, Cat::SpeedCard, true, "card");
  BuildDeal(T(deals), *store, 1, Cat::Booster, false, "booster");
  BuildDeal(T(deals), *store, 2, Cat::Shiled, false, "shield");

  // Everything below the deals moves with the panel's height.
  GameObject* below = CreateUiObject(content, "Sections", Place(Anchor::Top, {0, -20 - kDealsPanelHeight}, {920, 3000}));
  // A single handle for all that lies under the deals. It starts at -20 - 885 = -905, exactly the
  // panel's lower edge, so a change in panel height needs the same shift here.
  store->_sectionsBelowDeals = RectTransform::Of(T(below));
  static const char* const kGemPacks[3] = {"80", "500", "1200"};
  static const char* const kCoinPacks[3] = {"1,000", "5,000", "12,000"};
  // Offsets are relative to the sections object. The gem row ends at -200 - 560 = -760, and the
  // free gems button follows at -780.
  Section(T(below), "GemSection", -200, "GEMS", "gem", kGemPacks);
  // The one gem button that works: free gems standing in for a purchase.
  GameObject* free = HubButton(T(below), "Btn_FreeGems", Place(Anchor::Top, {0, -780}, {760, 130}), UiColors::kPurple,
                               "", "+1000 GEMS (TEST, FREE)", 48);
  OnClick(free, store, "GemsBtnClick", [store] { store->GemsBtnClick(); });
  TagButton(free, kClass, "GemsBtnClick", 0);  // [0]: the store's own; the hub's gem counter has none
  Section(T(below), "CoinSection", -1610, "COINS", "coin", kCoinPacks);

  // A child of the page's main object and not of the scroll content, so it stays centred while the
  // store scrolls.
  GameObject* toast = CreatePanel(T(p.main), "Toast", Place(Anchor::Center, {0, 0}, {700, 150}),
                                  {.color = UiColors::kNavy, .cornerRadius = 60, .raycastTarget = false});
  CreateText(T(toast), "Text", "", Stretch(20, 10, 20, 10), {.fontSize = 56});
  // Zero scale on x and y makes the toast invisible while the object stays active; its scale has
  // to be raised for it to appear.
  toast->transform().SetLocalScale({0, 0, 1});
  store->_gToastObj = toast;
  TagToast(toast, kClass);

  // The hub's ways in: the shop route and the two wallet counters.
  ctx.hub.SetPageOpener(kClass, [ref = Ref<S_StorePage>(store)] {
    if (ref) ref->OnShopClick();
  });
  // Each counter is optional: a null one is skipped, and the store can still be opened by the shop
  // button or the page opener.
  if (ctx.coinsCounter) {
    OnClick(ctx.coinsCounter, store, "CoinsBtnClick", [store] { store->CoinsBtnClick(); });
    TagButton(ctx.coinsCounter, kClass, "CoinsBtnClick");
  }
  if (ctx.gemsCounter) {
    // The same handler as the free gems button inside the store, so a change to GemsBtnClick
    // affects both.
    OnClick(ctx.gemsCounter, store, "GemsBtnClick", [store] { store->GemsBtnClick(); });
    TagButton(ctx.gemsCounter, kClass, "GemsBtnClick");
  }
  // Starts 40 units below the daily reward's 240 unit holder in the same column. It calls
  // OnShopClick, as the page opener does, so both routes open the store alike.
  GameObject* shop = HubRoundButton(ctx.leftColumn, "Btn_Shop", Place(Anchor::Top, {0, -280}, {170, 170}),
                                    UiColors::kGreen, "", "SHOP");
  NoPointer(CreateImage(T(shop), "Coin", "coin", Stretch(30, 30, 30, 30)));
  OnClick(shop, store, "OnShopClick", [store] { store->OnShopClick(); });
  TagButton(shop, kClass, "OnShopClick");
}

}  // namespace scenes
