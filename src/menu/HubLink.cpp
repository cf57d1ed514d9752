/*
 * Forwards page requests to the live hub, looking it up anew on each call, so a call made before
 * the hub exists is dropped and not replayed later.
 */
#include "menu/HubLink.h"

namespace {
S_Mainmenu* Hub() { return S_Mainmenu::Instance.get(); }
}  // namespace

void HubLink::SetCurrentPage(S_Mainmenu::Pages page) {
  if (Hub()) Hub()->CurrentPage = page;
}

void HubLink::HideAllPages() {
  if (Hub()) Hub()->HideAllPages();
}

void HubLink::SetSpeedUI() {
  if (Hub()) Hub()->SetSpeedUI();
}

void HubLink::SetUpgradeLevelDetails() {
  if (Hub()) Hub()->SetUpgradeLevelDetails();
}

void HubLink::ShowMenu() {
  if (Hub()) Hub()->ShowMenu();
}

void HubLink::HomeBtnClick() {
  if (Hub()) Hub()->HomeBtnClick();
}

void HubLink::WalletChanged() {
  if (Hub()) Hub()->NotifyWalletChanged();
}

void HubLink::OnWalletChanged(const engine::Object* owner, const std::string& name, std::function<void()> fn) {
  // Without a hub nothing is subscribed, so a page that wants wallet updates must call this while
  // one is live.
  if (Hub()) Hub()->m_Coins_Gems_Action.Add(owner, name, std::move(fn));
}

void HubLink::OpenPage(const std::string& pageClass) {
  if (Hub()) Hub()->OpenPage(pageClass);
}

bool HubLink::HasPage(const std::string& pageClass) { return Hub() && Hub()->HasPage(pageClass); }
