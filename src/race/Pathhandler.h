#pragma once
// Builds the track spline from the level's point containers (their direct
// children, in order) and carries the level's final lean. The spline built
// when the level was made is the one raced on: in play nothing rebuilds it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/spline/BezierPath.h"

namespace engine {
class GameObject;
class PathCreator;
}  // namespace engine

class Pathhandler : public engine::Component {
 public:
  // True in the game; a level tool (or a test) clears it to let Updatepath rebuild.
  static inline bool IsPlaying = true;

  std::vector<engine::Ref<engine::GameObject>> Pathcontainer;  // track-point containers, in order
  float globalangle = 60;                    // normals angle of the built spline, degrees
  std::vector<engine::Vec3> waypoints;       // world positions of the last build, in build order
  std::vector<engine::Ref<engine::GameObject>> Allpoints;  // point objects of the last build, never reversed
  bool Updatepath = false;                   // a rebuild is requested (outside play)
  bool Isreverse = false;                    // the track runs from the last point to the first
  engine::Ref<engine::PathCreator> trackPath;  // the spline component on this object
  engine::BezierPath currentpath;            // the spline of the last build
  float _fFinalangle = 0;                    // lean of the player's head car after its finish entry, degrees

  void Awake() override;
  void LateUpdate() override;

  void Createpath();
  // The track builder ignores rebuild notices of its own spline; the cars follow them.
  void PathUpdated() {}
};
