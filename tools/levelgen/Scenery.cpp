// Theme decoration beside the track and the gift chests behind the finish.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LevelPlanner.h"

namespace levelgen {

using engine::Vec3;

namespace {

// One kind of decoration, with the two corner sizes that Between blends.
struct Style {
  const char* name;
  Vec3 minSize, maxSize;  // units
  bool floating;          // hangs in the air instead of standing on the ground
};

std::vector<Style> StylesOf(const std::string& theme) {
  if (theme == "Sky") {
    return {{"cloud", {6, 3, 4}, {12, 5, 7}, true}, {"island", {5, 4, 5}, {9, 7, 9}, true},
            {"tree", {2, 4, 2}, {4, 7, 4}, false}, {"flag", {1.5f, 3, 1}, {2, 4, 1}, false}};
  }
  if (theme == "Choco") {
    return {{"chocobar", {3, 3, 1}, {6, 6, 2}, false}, {"donut", {3, 3, 3}, {6, 6, 6}, false},
            {"cupcake", {2, 3, 2}, {4, 5, 4}, false}, {"lollipop", {2, 5, 2}, {3, 8, 3}, false}};
  }
  if (theme == "Blue") {
    return {{"palm", {3, 6, 3}, {5, 9, 5}, false}, {"buoy", {1, 1.5f, 1}, {2, 3, 2}, false},
            {"rock", {2, 1.5f, 2}, {5, 3, 4}, false}, {"flag", {1.5f, 3, 1}, {2, 4, 1}, false}};
  }
  if (theme == "Mountain") {
    return {{"pine", {2, 5, 2}, {4, 10, 4}, false}, {"rock", {3, 2, 3}, {8, 5, 6}, false},
            {"tree", {2, 4, 2}, {4, 7, 4}, false}, {"pillar", {1, 3, 1}, {2, 6, 2}, false}};
  }
  // Candy, and also the fallback for a theme name not matched above, so the list is never empty
  // and Decorate can index it.
  return {{"lollipop", {2, 5, 2}, {3, 8, 3}, false}, {"candycane", {1.5f, 4, 1.5f}, {2.5f, 7, 2.5f}, false},
          {"cupcake", {2, 3, 2}, {4, 5, 4}, false}, {"donut", {3, 3, 3}, {5, 5, 5}, false}};
}

// A single draw scales all three axes together, so a piece keeps proportions between its two
// extremes: a cloud at t = 0.5 is 9 x 4 x 5.5.
Vec3 Between(Rng& rng, const Vec3& lo, const Vec3& hi) {
  const float t = rng.Range(0, 1);
  return lo + (hi - lo) * t;
}

// Nearest approach of a point to the track's line, sampled every 2 units.
float DistanceToTrack(const engine::VertexPath& path, const Vec3& at, bool horizontal) {
  float best = 1e9f;
  for (float d = 0; d <= path.length(); d += 2) {
    Vec3 delta = path.GetPointAtDistance(d, engine::EndOfPathInstruction::Stop) - at;
    // Ground pieces are compared in plan only; otherwise a high stretch of track would seem far
    // from something standing right beneath it.
    if (horizontal) delta.y = 0;
    best = std::min(best, glm::length(delta));
  }
  return best;
}

// Tries to place 70 pieces. Each keeps its style for up to six attempts while size, place and yaw
// are drawn again; a piece that fails all six is dropped, so the level may hold fewer. The number
// and order of draws decide the result for a seed, so changing them changes everything drawn
// later.
void Decorate(Placer& p, const engine::VertexPath& path) {
  const std::vector<Style> styles = StylesOf(p.level.theme);
  const int count = 70;
  for (int i = 0; i < count; ++i) {
    const Style& style = styles[static_cast<size_t>(p.rng.Int(0, static_cast<int>(styles.size())))];
    for (int attempt = 0; attempt < 6; ++attempt) {
      scenes::LevelScenery s;
      s.kind = "Decoration";
      s.style = style.name;
      s.size = Between(p.rng, style.minSize, style.maxSize);
      s.distance = p.rng.Range(0, p.track);
      // Half the width is added to keep the inner edge at least 7 units from the centre line: a
      // cloud 12 wide starts at 13.
      s.lateral = p.rng.Sign() * p.rng.Range(7 + s.size.x * 0.5f, style.floating ? 50.0f : 40.0f);
      s.onGround = !style.floating;
      s.height = style.floating ? p.rng.Range(5, 18) : 0;
      s.yaw = p.rng.Range(-180, 180);
      const Vec3 spot = path.GetPointAtDistance(s.distance, engine::EndOfPathInstruction::Stop) +
                        path.GetRotationAtDistance(s.distance, engine::EndOfPathInstruction::Stop) *
                            Vec3(s.lateral, s.height, 0);
      // The lateral offset only clears the track at the piece's own distance, and a curve can
      // bring another stretch close. The whole path is therefore tested: a 12 x 5 x 7 cloud needs
      // 6 + 4 = 10 units.
      const float room = std::max(s.size.x, s.size.z) * 0.5f + 4;
      if (DistanceToTrack(path, spot, !style.floating) < room) continue;
      if (!scenes::ClearOfCamera(path, s, p.level.track.groundY)) continue;
      p.level.scenery.push_back(s);
      break;
    }
  }
}

// One chest per gift type beside the run-out, where the train stops.
void Chests(Placer& p) {
  constexpr float kFirst = 12, kSpacing = 2.4f, kSide = 4.5f;
  for (int type = 0; type < 4; ++type) {
    scenes::LevelScenery s;
    s.kind = "ChestDisplay";
    // The four chests stand 12, 14.4, 16.8 and 19.2 units past the finish; the cap keeps them on a
    // track that ends sooner.
    s.distance = std::min(p.race + kFirst + type * kSpacing, p.track - 1);
    s.lateral = kSide;
    s.height = 0.2f;
    s.yaw = -90;
    s.chestType = type;
    p.level.scenery.push_back(s);
  }
}

}  // namespace

// Chests use no random draws, so the flag does not alter the decoration.
void PlaceScenery(Placer& placer, const engine::VertexPath& path, bool chests) {
  Decorate(placer, path);
  if (chests) Chests(placer);
}

}  // namespace levelgen
