#include "TrackShape.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

using engine::Vec3;

namespace {

constexpr float kStep = 1.0f;          // units per integration step
constexpr float kAnchorSpacing = 7.0f;  // units between anchors
constexpr int kAnchorsPerContainer = 12;
constexpr float kDriftLimit = 60;       // units off x = 0 before curves turn back

struct Piece {
  float length;    // units
  float yawRate;   // degrees per unit
};

// Curves and straights between the flat start and the flat end.
std::vector<Piece> PlanView(Rng& rng, const TrackStyle& s) {
  std::vector<Piece> pieces{{s.flatStart, 0}};
  float travelled = s.flatStart, yaw = 0, x = 0;
  const float middle = s.length - s.flatEnd;
  float lastSign = rng.Sign();
  while (travelled < middle) {
    Piece p{std::min(rng.Range(10, 26), middle - travelled), 0};
    if (rng.Chance(0.65f + 0.2f * s.difficulty)) {
      const float radius = rng.Range(62, 80) - 32 * s.difficulty;
      const float angle = rng.Range(25, 55) + 35 * s.difficulty;
      // Turn back toward x = 0 when drifting away; otherwise mostly alternate (S-curves).
      float sign = x > kDriftLimit ? -1.0f : x < -kDriftLimit ? 1.0f : (rng.Chance(0.7f) ? -lastSign : lastSign);
      float limited = std::clamp(yaw + sign * angle, -kMaxYaw, kMaxYaw) - yaw;
      if (std::fabs(limited) < 10) {
        sign = -sign;
        limited = std::clamp(yaw + sign * angle, -kMaxYaw, kMaxYaw) - yaw;
      }
      p.length = std::min(std::fabs(limited) * engine::kDeg2Rad * radius, middle - travelled);
      p.yawRate = limited / std::max(p.length, 1.0f);
      lastSign = sign;
    }
    pieces.push_back(p);
    yaw += p.yawRate * p.length;
    x += std::sin(yaw * engine::kDeg2Rad) * p.length;
    travelled += p.length;
  }
  pieces.push_back({s.flatEnd, 0});
  return pieces;
}

// Height along the line: flat at 0 over the start and end straights, smooth
// hills between, eased with a cosine so the slope never jumps.
struct Hills {
  std::vector<float> at, height;
  float Height(float d) const {
    if (d <= at.front() || d >= at.back()) return 0;
    size_t i = 1;
    while (at[i] < d) ++i;
    const float u = (d - at[i - 1]) / (at[i] - at[i - 1]);
    const float w = 0.5f - 0.5f * std::cos(u * engine::kPi);
    return height[i - 1] + (height[i] - height[i - 1]) * w;
  }
};

Hills Heights(Rng& rng, const TrackStyle& s) {
  Hills h;
  h.at.push_back(s.flatStart);
  h.height.push_back(0);
  const float top = 4 + (kTopHeight - 4) * s.difficulty;
  for (float d = s.flatStart + rng.Range(40, 60); d < s.length - s.flatEnd - 30; d += rng.Range(42, 62)) {
    const float previous = h.height.back();
    // A climb or drop of at most 0.17 of the spacing keeps slopes under about 16 degrees.
    const float reach = 0.17f * (d - h.at.back());
    h.at.push_back(d);
    h.height.push_back(std::clamp(rng.Range(previous - reach, previous + reach), kBottomHeight, top));
  }
  h.at.push_back(s.length - s.flatEnd);
  h.height.push_back(0);
  return h;
}

}  // namespace

std::vector<std::vector<Vec3>> ShapeTrack(Rng& rng, const TrackStyle& style) {
  const std::vector<Piece> pieces = PlanView(rng, style);
  const Hills hills = Heights(rng, style);
  std::vector<Vec3> anchors{{0, 0, 0}};
  Vec3 at{0, 0, 0};
  float yaw = 0, travelled = 0, sinceAnchor = 0;
  for (const Piece& p : pieces) {
    for (float done = 0; done < p.length - 1e-4f; done += kStep) {
      const float ds = std::min(kStep, p.length - done);
      yaw += p.yawRate * ds * 0.5f;
      at += Vec3(std::sin(yaw * engine::kDeg2Rad), 0, std::cos(yaw * engine::kDeg2Rad)) * ds;
      yaw += p.yawRate * ds * 0.5f;
      travelled += ds;
      sinceAnchor += ds;
      if (sinceAnchor >= kAnchorSpacing - 1e-4f) {
        anchors.push_back({at.x, hills.Height(travelled), at.z});
        sinceAnchor = 0;
      }
    }
  }
  if (sinceAnchor > 1) anchors.push_back({at.x, 0, at.z});

  std::vector<std::vector<Vec3>> containers;
  for (size_t i = 0; i < anchors.size(); i += kAnchorsPerContainer) {
    containers.emplace_back(anchors.begin() + static_cast<long>(i),
                            anchors.begin() + static_cast<long>(std::min(anchors.size(), i + kAnchorsPerContainer)));
  }
  return containers;
}

}  // namespace levelgen
