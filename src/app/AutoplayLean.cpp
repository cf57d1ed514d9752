#include "app/AutoplayLean.h"

#include <algorithm>
#include <cmath>

namespace app {

LeanCourse CourseTo(const LeanNow& now, float switchSeconds, float seconds) {
  // The body closes `blend` of its gap each frame. A new target holds once
  // its drag has played (about half its length on average); the second one
  // after the first obstacle is passed and the next decision has dragged it.
  LeanCourse c;
  c.seconds = seconds;
  const float dt = std::max(1e-3f, now.frameSeconds);
  const float keep = 1 - now.blend;
  const float dragFrames = now.dragSeconds / dt * 0.5f + 1;
  const float frames = seconds / dt;
  c.settled = now.leanTarget + (now.bodyLean - now.leanTarget) * std::pow(keep, std::min(frames, dragFrames));
  if (frames <= dragFrames) return c;
  const float switchFrames = switchSeconds < 0
                                 ? frames
                                 : std::max(dragFrames, switchSeconds / dt + dragFrames + now.decisionFrames * 0.5f);
  c.stage = 1;
  c.keepFirst = std::pow(keep, std::min(frames, switchFrames) - dragFrames);
  if (frames <= switchFrames) return c;
  c.stage = 2;
  c.keepThen = std::pow(keep, frames - switchFrames);
  return c;
}

float FirstLean(const LeanCourse& c, float first) { return first + (c.settled - first) * c.keepFirst; }

float ThenLean(const LeanCourse& c, float afterFirst, float then) { return then + (afterFirst - then) * c.keepThen; }

float PredictLean(const LeanCourse& c, float first, float then) {
  if (c.stage == 0) return c.settled;
  const float lean = FirstLean(c, first);
  if (c.stage == 1) return lean;
  return ThenLean(c, lean, then);
}

}  // namespace app
