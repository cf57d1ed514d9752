/*
 * Shows the crash notice and leads on to the fail panel. Open resets the buttons and text before
 * the entrance animations, and only Close opens the fail panel.
 */
#include "popups/PreLFPage.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "popups/LevelFailSample.h"
#include "popups/PopUpSupport.h"

void PreLFPage::Awake() {
  instance = this;
  PopUpBase::Awake();
}
void PreLFPage::OnDestroy() {
  if (instance.get() == this) instance.reset();
}
void PreLFPage::Open() {
  Show();
  if (ContinueBtn) ContinueBtn->SetActive(false);
  if (WatchToContinueBtn) WatchToContinueBtn->SetActive(false);
  if (Desc) Desc->text = "You Crashed";
  if (WatchToContinueBtn) WatchToContinueBtn->SetActive(true);
  popup::SlideIn(PopUp.get(), {0, 0, 0}, 'y', 1000);
  // The close button starts to grow in after half a second, slightly after the panel's 0.4 s slide
  // has ended.
  popup::ScaleFromZero(CloseBtn.get(), 0.5f, 0.5f);
}
void PreLFPage::Close() {
  Hide();
  if (LevelFailSample::instance) LevelFailSample::instance->Open();
}
void PreLFPage::WatchVideoBtnClick() { Hide(); }
void PreLFPage::ContinueBtnClick() { Hide(); }
