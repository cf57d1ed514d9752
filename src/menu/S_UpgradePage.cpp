/*
 * Runs the coaster list page and the helpers other pages share, such as coaster pictures and
 * rebuilding the waiting train. Open hides the other pages, redraws coins, rows and the selected
 * coaster, and scrolls that coaster's row into view. The rows call back here to clear selection
 * frames, preview a coaster, show a toast or close the page. The coin text also follows wallet
 * changes through the callback registered in Start.
 */
#include "menu/S_UpgradePage.h"

// Sections: lifecycle | page | focus and entries | wallet and toast

#include <algorithm>

#include "ads/AdManager.h"
#include "menu/CoasterPictures.h"
#include "menu/HubLink.h"
#include "menu/PageSupport.h"
#include "menu/S_UpgradeItem.h"
#include "menu/S_UpgradeSelectedPageHandler.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "profile/S_PreferenceHandler.h"
#include "profile/SavedRange.h"
#include "race/GameManager.h"
#include "race/Playercontroller.h"
#include "race/SoundManager.h"
#include "ui_anim/TweenHandler.h"

using namespace engine;
using namespace page_support;
using Profile = S_PreferenceHandler;

// ---- lifecycle --------------------------------------------------------------------

void S_UpgradePage::Awake() {
  Instance = this;
  // Pictures assigned beforehand are kept; the load only fills an empty list.
  if (m_UpgradeSprites.empty()) m_UpgradeSprites = CoasterPictures::Load(Profile::TotalUpgrades);
  SetActive(m_MainObj, false);
  // Scale 0 is the toast's hidden state, which ToastText relies on as well.
  if (_gToastObj) _gToastObj->transform().SetLocalScale({0, 0, 1});
}

void S_UpgradePage::Start() {
  HubLink::OnWalletChanged(this, "UpdateCoinsNGems", [this] { UpdateCoinsNGems(); });
}

void S_UpgradePage::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

// ---- page -------------------------------------------------------------------------

void S_UpgradePage::Open() {
  HubLink::SetCurrentPage(S_Mainmenu::Pages::Upgrade);
  // Comes before ShowPage, so that this page is the one left on screen.
  HubLink::HideAllPages();
  ShowPage(*this, m_MainObj);
  ShowCoinsNGems();
  SetUpradeItems();
  SetCurrentUpgrade();
  if (UpgradeScrollRect) {
    UpgradeScrollRect->SetEnabled(true);
    ScrollToEntry(S_Mainmenu::SelectedCoaster());
  }
  if (SoundManager::Instance) SoundManager::Instance->PlayBG(e_PageType::Upgrade, true);
  SoundManager::Play(SoundEffect::Click);
  if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::Upgrade, 1, 0);
}

void S_UpgradePage::Close() {
  // The selection may have changed while the list was open, so the hub's level details are
  // refreshed on the way out.
  HubLink::SetUpgradeLevelDetails();
  HidePage(*this, m_MainObj);
}

void S_UpgradePage::BackBtnClick() {
  Close();
  SoundManager::Play(SoundEffect::Click);
}

void S_UpgradePage::UpgradeInfoClick() {
  if (S_UpgradeSelectedPageHandler::Instance) S_UpgradeSelectedPageHandler::Instance->Open();
  SoundManager::Play(SoundEffect::Click);
}

// ---- focus and entries ---------------------------------------------------------------

// The selected coaster's row comes to the top of the list (as far as the
// list reaches), so that it and the next coaster to buy are in view.
void S_UpgradePage::ScrollToEntry(int index) {
  if (!UpgradeScrollRect || index < 0 || index >= static_cast<int>(m_UpgradeItems.size())) return;
  const S_UpgradeItem* item = m_UpgradeItems[static_cast<size_t>(index)].get();
  RectTransform* content = UpgradeScrollRect->content.get();
  RectTransform* entry = item ? RectTransform::Of(&item->transform()) : nullptr;
  if (!content || !entry) return;
  // A scroller without a viewport of its own is measured by its own rectangle.
  RectTransform* view = UpgradeScrollRect->viewport ? UpgradeScrollRect->viewport.get()
                                                    : RectTransform::Of(&UpgradeScrollRect->transform());
  // The farthest the list can scroll: content 1500 high in a view of 600 gives 900. Content
  // shorter than the view gives 0, so it stays at the top.
  const float reach = std::max(0.0f, content->size().y - (view ? view->size().y : 0.0f));
  // Rows further down have a more negative y, so the sign is turned: a row at -700 gives 700, less
  // the margin that leaves a gap above it. A row at 0 would give a negative value, which the clamp
  // raises to 0.
  const float top = -entry->anchoredPosition().y - kEntryMargin;
  UpgradeScrollRect->SetContentPosition({content->anchoredPosition().x, std::clamp(top, 0.0f, reach)});
}

void S_UpgradePage::SetUpradeItems() {
  for (const auto& item : m_UpgradeItems) {
    if (item) item->Open();
  }
}

void S_UpgradePage::RebuildWaitingTrain() {
  Playercontroller* race = Playercontroller::currentpathfollower.get();
  // The coaster is swapped only while the race is in its Init state, so a choice or upgrade made
  // later leaves a running train as it is.
  if (race && GameManager::State() == e_GameState::Init) race->Set_SelectedCoaster();
}

// Coasters are numbered from 0 but named from 1, so index 0 is "COASTER-1".
std::string S_UpgradePage::CoasterName(int index) { return "COASTER-" + std::to_string(index + 1); }

void S_UpgradePage::ShowPicture(Image* image, int index) const {
  // The empty check has to come first: with no pictures the last index would be -1 and nothing
  // could be shown.
  if (!image || m_UpgradeSprites.empty()) return;
  const int last = static_cast<int>(m_UpgradeSprites.size()) - 1;
  image->sprite = m_UpgradeSprites[static_cast<size_t>(SavedRange::Clamp(index, 0, last, "coaster picture"))];
  image->preserveAspect = true;
}

// Shows the coaster that is really selected. The overload with an index shows any coaster,
// selected or not, and plays an animation with it.
void S_UpgradePage::SetCurrentUpgrade() {
  const int s = S_Mainmenu::SelectedCoaster();
  SetText(t_UpgradeName, CoasterName(s));
  ShowPicture(m_UpgradeImage.get(), s);
}

void S_UpgradePage::SetCurrentUpgrade(int Index) {
  SetText(t_UpgradeName, CoasterName(Index));
  ShowPicture(m_UpgradeImage.get(), Index);
  if (m_Coaster) m_Coaster->Call_Anim();
}

// Leaves no row framed, so the caller has to mark the selected one afterwards.
void S_UpgradePage::HideAllSelectedUpgradeItems() {
  for (const auto& item : m_UpgradeItems) {
    if (item) item->ShowUnselected();
  }
}

// ---- wallet and toast ----------------------------------------------------------------

void S_UpgradePage::ShowCoinsNGems() { SetText(t_Coins, std::to_string(SavedRange::Coins())); }

void S_UpgradePage::UpdateCoinsNGems() { ShowCoinsNGems(); }

void S_UpgradePage::Show_Toast(int _val, int _ID) {
  if (!_gToastObj) return;
  GameObject* toast = _gToastObj.get();
  // Stops the tweens of an earlier toast, whose waiting shrink would otherwise cut the new message
  // short.
  Tweener::StopAll(toast);
  TweenDef grow;
  grow.duration = kToastIn;
  grow.ease = EaseType::OutBack;
  Tweener::ScaleTo(toast, Axes::All({1, 1, 1}), grow);
  TweenDef shrink = grow;
  shrink.duration = kToastOut;
  // Both tweens are started now and only the delay keeps them apart, so kToastStay must not be
  // shorter than kToastIn.
  shrink.delay = kToastStay;
  Tweener::ScaleTo(toast, Axes::All({0, 0, 0}), shrink);
  // _ID affects the wording only: values 500 and 1 give "Need 500 Coins to Unlock", while 500 and
  // 0 ask for cards.
  const std::string unit = _ID != 0 ? " Coins to Unlock" : " Cards to Unlock";
  // The first direct child with a Text takes the message. ToastText searches in the same way, so
  // the two must be changed together.
  for (Transform* child : toast->transform().children()) {
    if (auto* text = child->gameObject().GetComponent<Text>()) {
      text->text = "Need " + std::to_string(_val) + unit;
      break;
    }
  }
}

// Returns the message now on screen, or an empty string when the toast is hidden or has no text.
std::string S_UpgradePage::ToastText() const {
  if (!_gToastObj || !_gToastObj->activeInHierarchy()) return "";
  // The shrink leaves the object active at scale 0, so being active does not prove that it can be
  // seen. The small limit also covers the last moments of shrinking.
  if (_gToastObj->transform().localScale().x < 0.01f) return "";
  for (Transform* child : _gToastObj->transform().children()) {
    if (auto* text = child->gameObject().GetComponent<Text>()) return text->text;
  }
  return "";
}
