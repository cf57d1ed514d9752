#include "platform/spline/VertexPath.h"

#include <algorithm>
#include <cmath>

// Sections: sampling (arc-length table, even vertices) - frames (rotation-
// minimising normals) - queries by distance - closest distance.

namespace engine {

namespace {

// Anchors this close together count as one point.
constexpr double kMinPathLength = 1e-5;
// Arc-length table steps per vertex spacing; each step is integrated by
// three-point Gauss-Legendre and each vertex then refined by Newton steps, so
// vertex distances are exact to far below a millimetre.
constexpr double kTableStepsPerSpacing = 2.0;
constexpr int kNewtonSteps = 2;

constexpr double kGaussNodes[3] = {-0.7745966692414834, 0.0, 0.7745966692414834};
constexpr double kGaussWeights[3] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};

// Arc length of a Bezier segment between parameters t0 and t1.
double ArcLength(const BezierPath& bezier, int segment, double t0, double t1) {
  const double half = (t1 - t0) * 0.5;
  const double mid = (t0 + t1) * 0.5;
  double sum = 0.0;
  for (int k = 0; k < 3; ++k) {
    const Vec3 d = bezier.EvaluateDerivative(segment, static_cast<float>(mid + half * kGaussNodes[k]));
    sum += kGaussWeights[k] * glm::length(glm::dvec3(d));
  }
  return sum * half;
}

// One step of the arc-length table: [t0, t1] of one segment.
struct TableStep {
  int segment;
  double t0, t1;
  double startDistance;
  double length;
};

std::vector<TableStep> BuildArcLengthTable(const BezierPath& bezier, double spacing) {
  std::vector<TableStep> table;
  const double stepLength = spacing / kTableStepsPerSpacing;
  double distance = 0.0;
  for (int s = 0; s < bezier.NumSegments(); ++s) {
    const auto p = bezier.GetPointsInSegment(s);
    // The control polygon is never shorter than the curve.
    const double hull = glm::length(p[1] - p[0]) + glm::length(p[2] - p[1]) + glm::length(p[3] - p[2]);
    const int steps = static_cast<int>(std::clamp(std::ceil(hull / stepLength), 4.0, 1.0e6));
    for (int j = 0; j < steps; ++j) {
      const double t0 = static_cast<double>(j) / steps;
      const double t1 = static_cast<double>(j + 1) / steps;
      const double len = ArcLength(bezier, s, t0, t1);
      table.push_back({s, t0, t1, distance, len});
      distance += len;
    }
  }
  return table;
}

// Parameter within `step` at which the arc length from the start reaches `target`.
double SolveParameter(const BezierPath& bezier, const TableStep& step, double target) {
  const double f = step.length > 0.0 ? std::clamp((target - step.startDistance) / step.length, 0.0, 1.0) : 0.0;
  double t = step.t0 + f * (step.t1 - step.t0);
  for (int k = 0; k < kNewtonSteps; ++k) {
    const double reached = step.startDistance + ArcLength(bezier, step.segment, step.t0, t);
    const double speed = glm::length(glm::dvec3(bezier.EvaluateDerivative(step.segment, static_cast<float>(t))));
    if (speed < 1e-9) break;
    t = std::clamp(t - (reached - target) / speed, step.t0, step.t1);
  }
  return t;
}

Vec3 TangentAt(const BezierPath& bezier, int segment, float t, const Vec3& previous) {
  const Vec3 d = bezier.EvaluateDerivative(segment, t);
  if (glm::length(d) > 1e-6f) return glm::normalize(d);
  // A handle of zero length (coincident anchors): look a little either side.
  const Vec3 chord = bezier.EvaluatePoint(segment, std::min(t + 1e-3f, 1.0f)) -
                     bezier.EvaluatePoint(segment, std::max(t - 1e-3f, 0.0f));
  if (glm::length(chord) > 1e-7f) return glm::normalize(chord);
  return previous;
}

// v rotated by angle (radians) about the unit axis (Rodrigues).
Vec3 RotateAbout(const Vec3& v, const Vec3& axis, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return v * c + glm::cross(axis, v) * s + axis * (glm::dot(axis, v) * (1.0f - c));
}

// v with its component along the unit vector t removed, normalised; fallback if that vanishes.
Vec3 PerpendicularPart(const Vec3& v, const Vec3& t, const Vec3& fallback) {
  const Vec3 p = v - t * glm::dot(v, t);
  const float len = glm::length(p);
  return len > 1e-6f ? p / len : fallback;
}

Vec3 InitialNormal(const Vec3& tangent) {
  const Vec3 up = kVecUp - tangent * glm::dot(kVecUp, tangent);
  if (glm::length(up) > 1e-4f) return glm::normalize(up);
  // Starting straight up (or down): the up of a car that has pitched up from +z.
  const Vec3 alt = kVecForward * (tangent.y > 0.0f ? -1.0f : 1.0f);
  return glm::normalize(alt - tangent * glm::dot(alt, tangent));
}

}  // namespace

VertexPath::VertexPath() { MakeDegenerate(BezierPath{}); }

VertexPath::VertexPath(const BezierPath& bezier, float vertexSpacing) {
  Sample(bezier, vertexSpacing);
  if (points_.size() >= 2) {
    ComputeNormals(bezier.globalNormalsAngle());
    tree_.Build(points_);
  }
}

void VertexPath::MakeDegenerate(const BezierPath& bezier) {
  points_.assign(1, bezier.anchors().empty() ? Vec3(0.0f) : bezier.anchors().front());
  tangents_.assign(1, kVecForward);
  normals_.assign(1, kVecUp);
  rotations_.assign(1, kQuatIdentity);
  distances_.assign(1, 0.0f);
  tree_ = {};
  length_ = spacing_ = invSpacing_ = 0.0f;
  isClosed_ = false;
}

// ---- sampling -----------------------------------------------------------------

void VertexPath::Sample(const BezierPath& bezier, float requestedSpacing) {
  const double spacing = std::max<double>(
      std::isfinite(requestedSpacing) ? requestedSpacing : kDefaultVertexSpacing, kMinVertexSpacing);
  const std::vector<TableStep> table = BuildArcLengthTable(bezier, spacing);
  const double total = table.empty() ? 0.0 : table.back().startDistance + table.back().length;
  if (!(total > kMinPathLength)) {
    MakeDegenerate(bezier);
    return;
  }

  const int intervals = std::max(1, static_cast<int>(std::ceil(total / spacing - 1e-9)));
  const double step = total / intervals;
  points_.resize(static_cast<size_t>(intervals) + 1);
  tangents_.resize(points_.size());
  distances_.resize(points_.size());
  size_t row = 0;
  Vec3 tangent = kVecForward;
  for (int k = 0; k <= intervals; ++k) {
    const double target = k * step;
    int segment;
    double t;
    if (k == intervals) {
      segment = bezier.NumSegments() - 1;
      t = 1.0;
    } else {
      while (row + 1 < table.size() && table[row].startDistance + table[row].length < target) ++row;
      segment = table[row].segment;
      t = SolveParameter(bezier, table[row], target);
    }
    const size_t v = static_cast<size_t>(k);
    points_[v] = bezier.EvaluatePoint(segment, static_cast<float>(t));
    tangent = TangentAt(bezier, segment, static_cast<float>(t), tangent);
    tangents_[v] = tangent;
    distances_[v] = static_cast<float>(target);
  }
  if (bezier.isClosed()) {
    // The seam is one point with one tangent.
    points_.back() = points_.front();
    tangents_.back() = tangents_.front();
  }
  length_ = static_cast<float>(total);
  distances_.back() = length_;
  spacing_ = static_cast<float>(step);
  invSpacing_ = static_cast<float>(1.0 / step);
  isClosed_ = bezier.isClosed();
}

// ---- frames ---------------------------------------------------------------------

void VertexPath::ComputeNormals(float globalAngleDeg) {
  const size_t n = points_.size();
  normals_.resize(n);
  normals_[0] = InitialNormal(tangents_[0]);

  // Double reflection: reflect the frame in the plane between the two
  // vertices, then in the plane that takes the reflected tangent onto the next one.
  for (size_t i = 0; i + 1 < n; ++i) {
    const Vec3& r = normals_[i];
    const Vec3& t = tangents_[i];
    Vec3 next = r;
    const Vec3 v1 = points_[i + 1] - points_[i];
    const float c1 = glm::dot(v1, v1);
    if (c1 > 1e-12f) {
      const Vec3 rL = r - v1 * (2.0f / c1 * glm::dot(v1, r));
      const Vec3 tL = t - v1 * (2.0f / c1 * glm::dot(v1, t));
      const Vec3 v2 = tangents_[i + 1] - tL;
      const float c2 = glm::dot(v2, v2);
      next = c2 > 1e-12f ? rL - v2 * (2.0f / c2 * glm::dot(v2, rL)) : rL;
    }
    normals_[i + 1] = PerpendicularPart(next, tangents_[i + 1], InitialNormal(tangents_[i + 1]));
  }

  if (isClosed_) {
    // Spread the twist left at the seam along the lap.
    const Vec3& t0 = tangents_[0];
    const Vec3& last = normals_[n - 1];
    const float twist = std::atan2(glm::dot(glm::cross(last, normals_[0]), t0), glm::dot(last, normals_[0]));
    for (size_t i = 1; i < n; ++i) {
      normals_[i] = RotateAbout(normals_[i], tangents_[i], twist * (distances_[i] / length_));
    }
    normals_[n - 1] = normals_[0];
  }

  if (globalAngleDeg != 0.0f) {
    const float angle = globalAngleDeg * kDeg2Rad;
    for (size_t i = 0; i < n; ++i) {
      normals_[i] = glm::normalize(RotateAbout(normals_[i], tangents_[i], angle));
    }
  }

  rotations_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    rotations_[i] = LookRotation(tangents_[i], normals_[i]);
    // q and -q are the same rotation; keep neighbours on one side for interpolation.
    if (i > 0 && glm::dot(rotations_[i - 1], rotations_[i]) < 0.0f) rotations_[i] = -rotations_[i];
  }
}

// ---- queries by distance ------------------------------------------------------

float VertexPath::MapDistance(float distance, EndOfPathInstruction end) const {
  const float len = length_;
  if (!(len > 0.0f) || std::isnan(distance)) return 0.0f;
  switch (end) {
    case EndOfPathInstruction::Loop: {
      if (!std::isfinite(distance)) return 0.0f;
      float m = distance - len * std::floor(distance / len);
      return (m >= len || m < 0.0f) ? 0.0f : m;
    }
    case EndOfPathInstruction::Reverse: {
      if (!std::isfinite(distance)) return 0.0f;
      const float period = 2.0f * len;
      float m = distance - period * std::floor(distance / period);
      if (m >= period || m < 0.0f) m = 0.0f;
      return m > len ? period - m : m;
    }
    case EndOfPathInstruction::Stop:
    default:
      return std::clamp(distance, 0.0f, len);
  }
}

VertexPath::Location VertexPath::Locate(float distance, EndOfPathInstruction end) const {
  const float u = MapDistance(distance, end) * invSpacing_;
  const int last = static_cast<int>(points_.size()) - 2;
  const int i = std::min(static_cast<int>(u), last);
  return {i, std::clamp(u - static_cast<float>(i), 0.0f, 1.0f)};
}

Vec3 VertexPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
  if (points_.size() < 2) return points_[0];
  const Location at = Locate(distance, end);
  const Vec3& a = points_[static_cast<size_t>(at.index)];
  const Vec3& b = points_[static_cast<size_t>(at.index) + 1];
  return a + (b - a) * at.fraction;
}

Vec3 VertexPath::DirectionAt(const Location& at) const {
  const size_t i = static_cast<size_t>(at.index);
  const Vec3 d = tangents_[i] + (tangents_[i + 1] - tangents_[i]) * at.fraction;
  const float len = glm::length(d);
  return len > 1e-6f ? d / len : tangents_[i];
}

Vec3 VertexPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
  if (points_.size() < 2) return kVecForward;
  return DirectionAt(Locate(distance, end));
}

Vec3 VertexPath::GetNormalAtDistance(float distance, EndOfPathInstruction end) const {
  if (points_.size() < 2) return kVecUp;
  const Location at = Locate(distance, end);
  const size_t i = static_cast<size_t>(at.index);
  const Vec3 n = normals_[i] + (normals_[i + 1] - normals_[i]) * at.fraction;
  return PerpendicularPart(n, DirectionAt(at), normals_[i]);
}

Quat VertexPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
  if (points_.size() < 2) return kQuatIdentity;
  const Location at = Locate(distance, end);
  const size_t i = static_cast<size_t>(at.index);
  // Neighbouring frames are a fraction of a degree apart and share a
  // hemisphere, so a normalised lerp is as good as a slerp here.
  const Quat& a = rotations_[i];
  const Quat& b = rotations_[i + 1];
  const float f = at.fraction;
  const Quat q(a.w + (b.w - a.w) * f, a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f);
  return q * (1.0f / std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z));
}

// ---- closest distance ---------------------------------------------------------

float VertexPath::GetClosestDistanceAlongPath(const Vec3& worldPoint) const {
  if (tree_.empty()) return 0.0f;
  const detail::SegmentTree::Nearest hit = tree_.FindNearest(worldPoint);
  if (hit.segment < 0) return 0.0f;
  return std::min((static_cast<float>(hit.segment) + hit.t) * spacing_, length_);
}

Vec3 VertexPath::GetClosestPointOnPath(const Vec3& worldPoint) const {
  return GetPointAtDistance(GetClosestDistanceAlongPath(worldPoint), EndOfPathInstruction::Stop);
}

}  // namespace engine
