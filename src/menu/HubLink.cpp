#include "menu/HubLink.h"

namespace {
HubLink::Page current = HubLink::Page::Menu;
}

void HubLink::SetCurrentPage(Page page) { current = page; }
HubLink::Page HubLink::CurrentPage() { return current; }
void HubLink::HideAllPages() {}
void HubLink::SetSpeedUI() {}
void HubLink::SetUpgradeLevelDetails() {}
void HubLink::ShowMenu() { current = Page::Menu; }
void HubLink::HomeBtnClick() { current = Page::Menu; }
void HubLink::WalletChanged() {}
void HubLink::OnWalletChanged(const engine::Object*, const std::string&, std::function<void()>) {}
void HubLink::OpenTrackList() {}
void HubLink::OpenThemeChest(int) {}
