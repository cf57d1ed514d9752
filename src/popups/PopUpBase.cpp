/*
 * Keeps the open, claimed and closing state that the pop-ups share. Show clears the claim and any
 * pending close, TakeClaim allows one payment until the next Show, and Hide ends the opening.
 * Derived classes that override Awake must call this one.
 */
#include "popups/PopUpBase.h"

#include "platform/core/GameObject.h"
#include "platform/input/BackKey.h"

PopUpBase::~PopUpBase() { engine::BackKey::Remove(backKey_); }

void PopUpBase::Awake() {
  if (Root) Root->SetActive(false);
  // A repeated Awake must not register a second back-key handler; the destructor removes just the
  // one kept here.
  if (backKey_ == 0) {
    const engine::Ref<PopUpBase> self(this);
    backKey_ = engine::BackKey::Push([self] { return self && self->IsShown(); },
                                     [self] {
                                       if (self) self->BackKeyClose();
                                     });
  }
}

bool PopUpBase::IsShown() const { return Root && Root->activeInHierarchy(); }

void PopUpBase::Show() {
  CancelClose();
  claimed_ = false;
  if (Root) Root->SetActive(true);
}

void PopUpBase::Hide() {
  CancelClose();
  if (Root) Root->SetActive(false);
}

void PopUpBase::CloseLater(float seconds, std::function<void()> fn) {
  CancelClose();
  closing_ = StartRoutine(CloseAfter(seconds, std::move(fn)));
}

engine::Routine PopUpBase::CloseAfter(float seconds, std::function<void()> fn) {
  co_await engine::WaitUnscaled(seconds);
  // Cleared before fn runs, because fn usually ends in Hide, whose CancelClose would otherwise
  // stop the routine that is still running it.
  closing_ = {};
  fn();
}

void PopUpBase::CancelClose() {
  if (closing_) StopRoutine(closing_);
  closing_ = {};
}

bool PopUpBase::TakeClaim() {
  if (claimed_ || !IsShown()) return false;
  claimed_ = true;
  return true;
}
