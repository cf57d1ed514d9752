/*
 * Derives a scroll offset from game time on each update and writes it to one material slot, taking
 * the other axis from the renderer's main material.
 */
#include "ui_anim/ArrowPanelAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

void ArrowPanelAnimation::Update() {
  auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
  if (!renderer || indexValue < 0 || indexValue >= static_cast<int>(renderer->materials.size())) return;
  engine::Material* slot = renderer->materials[indexValue].get();
  const engine::Material* main = renderer->material().get();
  if (!slot || !main) return;
  // Computed afresh from the clock, not summed, so the sign flip below cannot build up: at 2 s and
  // speed 1 the offset is 2, or -2 when reversed.
  offset = static_cast<float>(engine::Time::time()) * AnimationSpeed;
  if (!front) {
    if (ToLeft) offset = -offset;
    slot->mainTextureOffset = {offset, main->mainTextureOffset.y};
  } else {
    if (backward) offset = -offset;
    slot->mainTextureOffset = {main->mainTextureOffset.x, offset};
  }
}
