#pragma once
// A breakable pane: whatever enters it shatters it; the break sound plays
// only when the player's train does it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

class GlassBreak : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> _glassBreak, _glassBreak2;  // the two break effects
  engine::Ref<engine::MeshRenderer> pane;  // the pane's own mesh; found on the object when empty
  // The pane has shattered; it shatters only once, so the cars behind the
  // first do not replay the break over an empty frame.
  bool broken = false;

  void OnTriggerEnter(engine::Collider& other) override;
};
