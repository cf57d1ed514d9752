/*
 * Opens the share panel when the ad configuration asks for it; a share stores a flag, goes to the
 * ad manager and closes the panel.
 */
#include "popups/SharePage.h"

#include "ads/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Prefs.h"
#include "popups/PopUpSupport.h"

void SharePage::Awake() {
  if (!instance) instance = this;
  PopUpBase::Awake();
}

void SharePage::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void SharePage::Open() {
  const AdManager* m = AdManager::instance.get();
  // Without a manager or its configuration the page stays closed too.
  if (!m || !m->M_Ad_Configs || m->M_Ad_Configs->SharePopDesign != 1.0f) return;
  Show();
  popup::SlideIn(PopUp.get(), {0, 0, 0}, 'y', 1000);
  popup::ScaleFromZero(CloseBtn.get(), 0.5f, 2.5f);
}

void SharePage::Close() { Hide(); }

void SharePage::ShareClick() {
  popup::Click();
  engine::Prefs::SetString("IsFBShared", "true");
  if (AdManager::instance) AdManager::instance->Share(0);
  Close();
}
