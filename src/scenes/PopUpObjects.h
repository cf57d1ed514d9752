#pragma once
// The engagement pop-ups of the launch scene, kept across scene loads on
// their own canvas over every page (under the ad overlay): the coin and gift
// pop-ups, rating, sharing, social follows, the update prompt, the
// watch-to-unlock offer with its display camera, the toast strip, and the
// coin-credit bridge, date controller and share handler. The notification
// handler is made anew each time the launch scene loads (it reschedules the
// reminders on creation).
namespace engine {
class Scene;
}

namespace scenes {

// Builds what does not exist yet; the notification handler every time.
void BuildPopUpObjects(engine::Scene& scene);

}  // namespace scenes
