/*
 * Gathers the world positions of the containers' direct children and turns them into the spline
 * that the track's PathCreator takes over. Outside play, raising Updatepath triggers one rebuild
 * in the next LateUpdate.
 */
#include "race/Pathhandler.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/spline/PathCreator.h"

void Pathhandler::Awake() {
  if (auto* own = gameObject().GetComponent<engine::PathCreator>()) trackPath = own;
}

void Pathhandler::LateUpdate() {
  if (IsPlaying || !Updatepath) return;
  Createpath();
  Updatepath = false;
}

void Pathhandler::Createpath() {
  waypoints.clear();
  Allpoints.clear();
  for (const auto& container : Pathcontainer) {
    if (!container) continue;
    for (engine::Transform* point : container->transform().children()) {
      waypoints.push_back(point->position());
      Allpoints.push_back(&point->gameObject());
    }
  }
  // Only the positions are turned round, so on a reversed track waypoints and Allpoints no longer
  // match index by index.
  if (Isreverse) std::reverse(waypoints.begin(), waypoints.end());
  currentpath = engine::BezierPath(waypoints, false);
  currentpath.SetGlobalNormalsAngle(globalangle);
  if (!trackPath) {
    engine::Log::Warn("track ", gameObject().name, ": no spline component to take the built path");
    return;
  }
  trackPath->SetBezierPath(currentpath);
}
