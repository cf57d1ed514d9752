#include "platform/spline/BezierPath.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr float kTinyLength = 1e-6f;

// Handle length as a fraction of the chord on its side, for a turn of `turn`
// radians at the anchor: the exact circular-arc value (4/3 tan(a/4) r for an
// arc of angle a and chord 2 r sin(a/2)), capped at a right angle so that
// hairpins do not overshoot. It is 1/3 on a straight line.
float HandleFraction(float turn) {
  const float a = std::min(turn, kPi / 2.0f);
  if (a < 1e-3f) return 1.0f / 3.0f;
  return (2.0f / 3.0f) * std::tan(a / 4.0f) / std::sin(a / 2.0f);
}

// Any unit vector perpendicular to v (v not zero), preferring the horizontal plane.
Vec3 Perpendicular(const Vec3& v) {
  Vec3 p = glm::cross(kVecUp, v);
  if (glm::length(p) < kTinyLength) p = glm::cross(kVecRight, v);
  return glm::normalize(p);
}

}  // namespace

BezierPath::BezierPath(std::vector<Vec3> anchors, bool isClosed)
    : anchors_(std::move(anchors)), isClosed_(isClosed) {
  PlaceControlPoints();
}

int BezierPath::NumSegments() const {
  const int n = NumAnchorPoints();
  if (n < 2) return 0;
  return isClosed() ? n : n - 1;
}

void BezierPath::SetClosed(bool closed) {
  isClosed_ = closed;
  PlaceControlPoints();
}

Vec3 BezierPath::Anchor(int i) const {
  const int n = NumAnchorPoints();
  return anchors_[static_cast<size_t>(((i % n) + n) % n)];
}

void BezierPath::PlaceControlPoints() {
  if (isClosed_ && anchors_.size() < 3) isClosed_ = false;
  const int segments = NumSegments();
  controls_.assign(static_cast<size_t>(2 * segments), Vec3(0.0f));
  if (segments == 0) return;
  const int n = NumAnchorPoints();

  if (!isClosed_ && n == 2) {
    controls_[0] = anchors_[0] + (anchors_[1] - anchors_[0]) / 3.0f;
    controls_[1] = anchors_[1] + (anchors_[0] - anchors_[1]) / 3.0f;
    return;
  }

  // Anchors with a neighbour on both sides: smooth tangent along the bisector.
  const int first = isClosed_ ? 0 : 1;
  const int last = isClosed_ ? n - 1 : n - 2;
  for (int i = first; i <= last; ++i) {
    const Vec3 anchor = Anchor(i);
    const Vec3 toPrev = Anchor(i - 1) - anchor;
    const Vec3 toNext = Anchor(i + 1) - anchor;
    const float lenPrev = glm::length(toPrev);
    const float lenNext = glm::length(toNext);
    const Vec3 unitPrev = lenPrev > kTinyLength ? toPrev / lenPrev : Vec3(0.0f);
    const Vec3 unitNext = lenNext > kTinyLength ? toNext / lenNext : Vec3(0.0f);

    Vec3 tangent = unitNext - unitPrev;
    if (glm::length(tangent) < kTinyLength) {
      // Both neighbours in the same direction (a reversal) or coincident points.
      tangent = glm::length(unitNext) > 0.5f ? Perpendicular(unitNext) : Vec3(0.0f);
    } else {
      tangent = glm::normalize(tangent);
    }
    const float turn = (lenPrev > kTinyLength && lenNext > kTinyLength)
                           ? std::acos(std::clamp(glm::dot(-unitPrev, unitNext), -1.0f, 1.0f))
                           : 0.0f;
    const float fraction = HandleFraction(turn);

    const int outSegment = i;                                // segment leaving anchor i
    const int inSegment = (i - 1 + segments) % segments;     // segment entering anchor i
    controls_[static_cast<size_t>(2 * outSegment)] = anchor + tangent * (fraction * lenNext);
    controls_[static_cast<size_t>(2 * inSegment + 1)] = anchor - tangent * (fraction * lenPrev);
  }

  if (!isClosed_) {
    // Natural ends: zero second derivative, i.e. the end handle points halfway
    // to the neighbour's handle.
    controls_[0] = (anchors_[0] + controls_[1]) * 0.5f;
    const size_t lastSeg = static_cast<size_t>(segments - 1);
    controls_[2 * lastSeg + 1] = (anchors_.back() + controls_[2 * lastSeg]) * 0.5f;
  }
}

std::array<Vec3, 4> BezierPath::GetPointsInSegment(int segment) const {
  assert(segment >= 0 && segment < NumSegments() && "BezierPath: segment index out of range");
  if (segment < 0 || segment >= NumSegments()) {
    const Vec3 p = anchors_.empty() ? Vec3(0.0f) : anchors_.front();
    return {p, p, p, p};
  }
  const size_t s = static_cast<size_t>(segment);
  return {Anchor(segment), controls_[2 * s], controls_[2 * s + 1], Anchor(segment + 1)};
}

Vec3 BezierPath::EvaluatePoint(int segment, float t) const {
  const auto p = GetPointsInSegment(segment);
  const float u = 1.0f - t;
  return p[0] * (u * u * u) + p[1] * (3.0f * u * u * t) + p[2] * (3.0f * u * t * t) +
         p[3] * (t * t * t);
}

Vec3 BezierPath::EvaluateDerivative(int segment, float t) const {
  const auto p = GetPointsInSegment(segment);
  const float u = 1.0f - t;
  return (p[1] - p[0]) * (3.0f * u * u) + (p[2] - p[1]) * (6.0f * u * t) +
         (p[3] - p[2]) * (3.0f * t * t);
}

}  // namespace engine
