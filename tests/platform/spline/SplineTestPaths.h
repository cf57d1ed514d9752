#pragma once
// Paths shared by the spline tests.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/spline/BezierPath.h"

namespace spline_test {

using engine::Vec3;

// Anchors on a horizontal circle of radius r about the origin, counter-clockwise seen from above.
inline std::vector<Vec3> CircleAnchors(int count, float r, float y = 0.0f) {
  std::vector<Vec3> out;
  for (int i = 0; i < count; ++i) {
    const float a = 2.0f * engine::kPi * static_cast<float>(i) / static_cast<float>(count);
    out.push_back({r * std::cos(a), y, r * std::sin(a)});
  }
  return out;
}

// A coaster-like open track: it winds, climbs and drops over about 400 units.
inline std::vector<Vec3> WindingTrackAnchors() {
  std::vector<Vec3> out;
  for (int i = 0; i < 40; ++i) {
    const float s = static_cast<float>(i);
    out.push_back({12.0f * std::sin(s * 0.45f), 6.0f * std::sin(s * 0.3f) + 0.05f * s * s, 10.0f * s});
  }
  return out;
}

// Nearest point of the Bezier curve to p: coarse scan, then Newton on (B - p) . B' = 0.
inline float DistanceToCurve(const engine::BezierPath& b, const Vec3& p) {
  float best = 1e30f;
  for (int s = 0; s < b.NumSegments(); ++s) {
    constexpr int kScan = 200;
    int bestJ = 0;
    float bestD = 1e30f;
    for (int j = 0; j <= kScan; ++j) {
      const float d = glm::length(b.EvaluatePoint(s, static_cast<float>(j) / kScan) - p);
      if (d < bestD) bestD = d, bestJ = j;
    }
    double t = static_cast<double>(bestJ) / kScan;
    for (int it = 0; it < 20; ++it) {
      const float tf = static_cast<float>(t);
      const Vec3 q = b.EvaluatePoint(s, tf) - p;
      const Vec3 d1 = b.EvaluateDerivative(s, tf);
      const float h = 1e-3f;
      const Vec3 d2 = (b.EvaluateDerivative(s, std::min(tf + h, 1.0f)) - b.EvaluateDerivative(s, std::max(tf - h, 0.0f))) /
                      (std::min(tf + h, 1.0f) - std::max(tf - h, 0.0f));
      const double f = glm::dot(q, d1);
      const double df = glm::dot(d1, d1) + glm::dot(q, d2);
      if (std::fabs(df) < 1e-12) break;
      t = std::clamp(t - f / df, 0.0, 1.0);
    }
    best = std::min({best, bestD, glm::length(b.EvaluatePoint(s, static_cast<float>(t)) - p)});
  }
  return best;
}

}  // namespace spline_test
