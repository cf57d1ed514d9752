/*
 * Update waits out the delay counted from Awake, then eases the turn and applies it each frame.
 */
#include "ui_anim/RotateObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void RotateObject::Awake() { m_Time = static_cast<float>(engine::Time::time()); }

void RotateObject::Update() {
  if (engine::Time::time() < m_Time + m_delay) return;
  // With 0.02 s frames and an offset of 5, a turn of 0 becomes 0.1, then 0.198.
  RotateMulti = engine::Lerp(RotateMulti, RotateOffset, engine::Clamp01(engine::Time::deltaTime()));
  transform().Rotate(RotateMulti, engine::Space::Self);
}
