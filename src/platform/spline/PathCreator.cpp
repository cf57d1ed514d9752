/*
 * Resamples the vertex path from the stored Bezier path, then notifies handlers; SetBezierPath
 * goes through RefreshPath.
 */
#include "platform/spline/PathCreator.h"

#include <utility>

namespace engine {

void PathCreator::SetBezierPath(BezierPath bezier) {
  bezier_ = std::move(bezier);
  RefreshPath();
}

void PathCreator::RefreshPath() {
  vertexPath_ = VertexPath(bezier_, vertexSpacing);
  pathUpdated.Invoke();
}

}  // namespace engine
