/*
 * Shatters a pane on the first collider that enters: the mesh is hidden, the effects that are set
 * play, and a flag blocks later entries. The object itself stays active.
 */
#include "race/GlassBreak.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "race/SoundManager.h"

namespace {
}

void GlassBreak::OnTriggerEnter(engine::Collider& other) {
  if (broken) return;
  broken = true;
  if (!pane) pane = gameObject().GetComponent<engine::MeshRenderer>();
  if (pane) pane->SetEnabled(false);
  if (_glassBreak) _glassBreak->Play();
  if (_glassBreak2) _glassBreak2->Play();
  if (other.CompareTag("Player") && SoundManager::Instance) SoundManager::Instance->SoundManager::Play(SoundEffect::GlassPane);
}
