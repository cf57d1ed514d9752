/*
 * Moves one menu control into the hint layer and, after a delay, shows a hand on it and plays its
 * animation. ShowHelp moves the control and schedules ShowHand; ResetObj takes both back.
 */
#include "menu/S_ObjHelpHandler.h"

#include "menu/S_HelpHandler.h"
#include "platform/core/GameObject.h"
#include "profile/S_PreferenceHandler.h"
#include "ui_anim/TweenHandler.h"

namespace {
constexpr int kSlotTourStep = 3;
}

void S_ObjHelpHandler::Awake() {
  if (HelpHand) HelpHand->SetActive(false);
  pos = transform().localPosition();
}

void S_ObjHelpHandler::ShowHelp() {
  S_HelpHandler* help = S_HelpHandler::Instance.get();
  if (!help) return;
  const bool slotStep = S_PreferenceHandler::HelpState() == kSlotTourStep;
  const engine::Ref<engine::GameObject>& layer = slotStep ? help->tr_HelpParent_ChestGiftSlot : help->tr_HelpParent;
  if (layer) {
    transform().SetParent(&layer->transform(), true);
    layer->SetActive(true);
  }
  help->Open();
  Invoke("ShowHand", slotStep ? kSlotHandDelay : kHandDelay, [this] { ShowHand(); });
}

void S_ObjHelpHandler::ResetObj() {
  if (tr_MainParent) transform().SetParent(&tr_MainParent->transform(), true);
  // Without the cancel, a reset within the 0.75 s or 1.8 s delay would let the hand appear on a
  // control already back under its normal parent.
  CancelInvoke("ShowHand");
  if (HelpHand) HelpHand->SetActive(false);
}

void S_ObjHelpHandler::ShowHand() {
  if (!HelpHand) return;
  HelpHand->SetActive(true);
  if (auto* fx = HelpHand->GetComponent<TweenHandler>()) fx->Call_Anim();
}
