/*
 * Shows and hides the store panel; the latest instance to wake takes over the shared reference.
 */
#include "popups/StoreSample.h"

#include "popups/PopUpSupport.h"

void StoreSample::Awake() {
  instance = this;
  PopUpBase::Awake();
}
void StoreSample::OnDestroy() {
  if (instance.get() == this) instance.reset();
}
void StoreSample::Open() {
  Show();
  popup::SlideIn(PopUp.get(), {0, 0, 0}, 'y', 1000);
}
void StoreSample::Close() { Hide(); }
