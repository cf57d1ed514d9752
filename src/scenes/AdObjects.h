#pragma once
// The ad system's objects of the launch scene, all kept across scene loads:
// the ad policy manager with its loading overlay, the ad facade and
// controller, the remote configuration handler, the consent flow, the ad
// overlay, the consent form, the ad-break notice and the fake loading bar.
namespace engine {
class Scene;
}

namespace scenes {

// Does nothing when the objects exist already (coming back to the launch scene).
void BuildAdObjects(engine::Scene& scene);

}  // namespace scenes
