// The track builder: the spline from the point containers, reversing, and no
// rebuilds in play.
#include "CarFixture.h"

namespace race_test {
namespace {

// Two containers of three points each, along +z with a sideways wiggle so
// that every point is different.
Pathhandler* BuildTrackObjects(Scene& s, std::vector<GameObject*>& points) {
  GameObject* track = s.CreateObject("Track");
  track->AddComponent<PathCreator>();
  auto* handler = track->AddComponent<Pathhandler>();
  for (int c = 0; c < 2; ++c) {
    GameObject* container = s.CreateObject("Points_" + std::to_string(c), &track->transform());
    for (int i = 0; i < 3; ++i) {
      // Numbers the points 0 to 5 across both containers: the last one of the second is 1 * 3 + 2
      // = 5.
      const int n = c * 3 + i;
      GameObject* p = s.CreateObject("Point_" + std::to_string(i), &container->transform());
      // Point 3 lands at (2, 0, 30). Because z grows with n, a swapped or missing point shows up
      // in the position checks.
      p->transform().SetPosition({(n % 2) * 2.0f, 0, n * 10.0f});
      points.push_back(p);
    }
    handler->Pathcontainer.push_back(container);
  }
  return handler;
}

struct BuildCase {
  const char* label;
  friend void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.label; }
  bool reverse;
};

class TrackBuild : public CarTest, public ::testing::WithParamInterface<BuildCase> {};

// Reversing turns the spline round; the collected point objects keep their order.
TEST_P(TrackBuild, CollectsPointsInOrderAndBuildsTheSpline) {
  std::vector<GameObject*> points;
  Pathhandler* handler = nullptr;
  Load([&](Scene& s) { handler = BuildTrackObjects(s, points); });
  handler->Isreverse = GetParam().reverse;
  handler->Createpath();

  // Stops the test on a wrong count, because the loop below indexes Allpoints by the size of
  // points.
  ASSERT_EQ(handler->Allpoints.size(), points.size());
  for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(handler->Allpoints[i].get(), points[i]) << i;
  const std::vector<Vec3>& anchors = handler->trackPath->bezierPath().anchors();
  ASSERT_EQ(anchors.size(), points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    // Reversed, anchor 0 comes from point 6 - 1 - 0 = 5 at (2, 0, 50), and anchor 5 from point 0
    // at the origin.
    const size_t from = GetParam().reverse ? points.size() - 1 - i : i;
    EXPECT_EQ(anchors[i], points[from]->transform().position()) << i;
    EXPECT_EQ(handler->waypoints[i], anchors[i]) << i;
  }
  EXPECT_FALSE(handler->trackPath->bezierPath().isClosed());
  // The normals angle is the same 60 for both directions; reversing does not negate it.
  EXPECT_EQ(handler->trackPath->bezierPath().globalNormalsAngle(), 60);
  EXPECT_EQ(handler->currentpath.anchors(), anchors);
}

INSTANTIATE_TEST_SUITE_P(Track, TrackBuild, ::testing::Values(BuildCase{"Forward", false}, BuildCase{"Reversed", true}),
                         [](const auto& info) { return std::string(info.param.label); });

struct RebuildCase {
  const char* label;
  friend void PrintTo(const RebuildCase& c, std::ostream* os) { *os << c.label; }
  // Goes into Pathhandler::IsPlaying before the rebuild is requested.
  bool playing;
  bool rebuilds;
};

class TrackRebuild : public CarTest, public ::testing::WithParamInterface<RebuildCase> {};

// A requested rebuild happens only outside play; in play the stored spline stays.
TEST_P(TrackRebuild, HappensOnlyOutsidePlay) {
  const RebuildCase& c = GetParam();
  std::vector<GameObject*> points;
  Pathhandler* handler = nullptr;
  Load([&](Scene& s) { handler = BuildTrackObjects(s, points); });
  // The first build stores a spline that starts at the origin, which is what must survive in play.
  handler->Createpath();
  Pathhandler::IsPlaying = c.playing;
  // Only the point object moves here; the spline keeps its old anchor until a rebuild reads the
  // points again.
  points[0]->transform().SetPosition({0, 0, -5});
  handler->Updatepath = true;
  // Setting the flag is only a request, so frames must run before the result can be judged.
  Frames(2);
  const Vec3 first = handler->trackPath->bezierPath().anchors().front();
  EXPECT_EQ(first, c.rebuilds ? Vec3(0, 0, -5) : Vec3(0, 0, 0));
  // A rebuild clears the request, while in play it stays pending.
  EXPECT_EQ(handler->Updatepath, !c.rebuilds);
}

INSTANTIATE_TEST_SUITE_P(Track, TrackRebuild,
                         ::testing::Values(RebuildCase{"InPlay", true, false}, RebuildCase{"AtDesignTime", false, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// No containers, or containers without points, give an empty track, not a fault.
TEST_F(CarTest, EmptyContainersBuildAnEmptyTrack) {
  Pathhandler* handler = nullptr;
  Load([&](Scene& s) {
    GameObject* track = s.CreateObject("Track");
    track->AddComponent<PathCreator>();
    handler = track->AddComponent<Pathhandler>();
    // One container without children and one null entry cover both ways a container can supply no
    // points.
    handler->Pathcontainer.push_back(s.CreateObject("Empty", &track->transform()));
    handler->Pathcontainer.push_back(nullptr);
  });
  handler->Createpath();
  EXPECT_TRUE(handler->Allpoints.empty());
  // The path must still be readable after a build without points, with a length of exactly 0.
  EXPECT_EQ(handler->trackPath->path().length(), 0);
}

}  // namespace
}  // namespace race_test
