/*
 * Plays the finish effects in a timed row and shows the chest of a gift type. Start hooks this
 * object's own OnFinishEntry, and raising that starts the PlayParticles routine; OnGiftOpen works
 * apart from the sequence.
 */
#include "race/FinishPointHandler.h"

#include "menu/S_ChestBoxHandler.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "race/SoundManager.h"

void FinishPointHandler::Awake() {
  if (!Instance) Instance = this;
}

void FinishPointHandler::Start() {
  OnFinishEntry.Add(this, "OnFinishEntryAction", [this] { OnFinishEntryAction(); });
}

void FinishPointHandler::OnFinishEntryAction() { StartRoutine(PlayParticles(kFirstEffectDelay)); }

engine::Routine FinishPointHandler::PlayParticles(float delay) {
  co_await engine::Wait(delay);
  SoundManager::Play(SoundEffect::FinishEntry);
  // A copy: the list may be edited while the sequence waits.
  const auto effects = _particles;
  for (const auto& effect : effects) {
    if (effect) effect->Play();
    // With both delays at 0.1 s, the third effect starts about 0.3 s after the finish entry. An
    // empty entry still takes up its interval.
    co_await engine::Wait(kEffectInterval);
  }
}

void FinishPointHandler::OnGiftOpen(int type) {
  // Hiding all chests first means that a type outside the list, or an empty slot, leaves none
  // showing.
  for (const auto& chest : mlist_ChestBox) {
    if (chest) chest->gameObject().SetActive(false);
  }
  if (type >= 0 && type < static_cast<int>(mlist_ChestBox.size()) && mlist_ChestBox[type]) {
    S_ChestBoxHandler& chest = *mlist_ChestBox[type];
    chest.gameObject().SetActive(true);
    chest.PlayChestBoxPageOpenAnim();
    chest.PlayChestBoxIdleAnim(kChestIdleDelay);
  }
  SoundManager::Play(SoundEffect::ChestShown);
}
