#pragma once
// The shared press feedback of the button animators: a quick squeeze to 0.9
// and a bouncy return to full size.
namespace engine {
class GameObject;
}

namespace ui_anim {

// Seconds of the squeeze, and of the return that follows it.
inline constexpr float kSqueezeTime = 0.1f;
inline constexpr float kReturnTime = 0.25f;
inline constexpr float kSqueezeScale = 0.9f;

void PlayPress(engine::GameObject* target);

}  // namespace ui_anim
