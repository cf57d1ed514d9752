#include "menu/MenuLinks.h"

#include "platform/core/Log.h"
#include "race/SoundManager.h"

namespace MenuLinks {

Page CurrentPage() { return Page::Menu; }
void SetCurrentPage(Page) {}
void WalletChanged() {}
void ShowMenu() {}
void RefreshUpgradePanel() {}
void OpenThemePage() {}
void Toast(const char* text) { engine::Log::Info("---- toast: ", text); }

void Sound(int effect) {
  if (SoundManager* sound = SoundManager::Instance.get()) sound->PlaySound(effect);
}

}  // namespace MenuLinks
