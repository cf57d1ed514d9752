#pragma once
// Small steps every upgrade and theme page takes the same way: showing a page
// with its slide-in and hiding it after its slide-out, and texts that may be unset.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "race/SoundManager.h"
#include "ui_anim/PageAnimHandler.h"

namespace page_support {

// Seconds from a page's slide-out to hiding it.
inline constexpr float kHideDelay = 0.25f;

inline void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (t) t->text = s;
}

inline void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Activates the page object and plays its entrance effects; a hide still
// pending from an earlier close (owner's "HidePage") is cancelled.
inline void ShowPage(engine::Component& owner, const engine::Ref<engine::GameObject>& page) {
  owner.CancelInvoke("HidePage");
  if (!page) return;
  page->SetActive(true);
  if (auto* anim = page->GetComponent<PageAnimHandler>()) anim->Call_TweenIn();
}

// Plays the page's exit effects and hides it kHideDelay seconds later.
inline void HidePage(engine::Component& owner, const engine::Ref<engine::GameObject>& page) {
  if (!page || !page->activeSelf()) return;
  if (auto* anim = page->GetComponent<PageAnimHandler>()) anim->Call_TweenOut();
  engine::Ref<engine::GameObject> ref = page;
  owner.Invoke("HidePage", kHideDelay, [ref] {
    if (ref) ref->SetActive(false);
  });
}

}  // namespace page_support
