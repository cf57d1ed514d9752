/*
 * Shows and hides page roots, tying a delayed hide to the owner's scheduled call so that a
 * reopening can cancel it.
 */
#include "menu/MenuPageFlow.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "race/SoundManager.h"
#include "ui_anim/PageAnimHandler.h"

namespace menu {

void ShowPage(engine::Component& owner, const engine::Ref<engine::GameObject>& root) {
  if (!root) return;
  // Without this, a hide left over from a close moments ago would switch the reopened page off.
  owner.CancelInvoke("DisablePage");
  root->SetActive(true);
  if (auto* anim = root->GetComponent<PageAnimHandler>()) anim->Call_TweenIn();
}

void HidePage(engine::Component& owner, const engine::Ref<engine::GameObject>& root, float delaySeconds) {
  if (!root) return;
  if (auto* anim = root->GetComponent<PageAnimHandler>(); anim && root->activeInHierarchy()) anim->Call_TweenOut();
  if (delaySeconds <= 0) {
    root->SetActive(false);
    return;
  }
  // The lambda runs later, so it holds its own copy of the reference, not the caller's.
  engine::Ref<engine::GameObject> page = root;
  owner.Invoke("DisablePage", delaySeconds, [page] {
    if (page) page->SetActive(false);
  });
}

void HideNow(const engine::Ref<engine::GameObject>& root) {
  if (root) root->SetActive(false);
}

}  // namespace menu
