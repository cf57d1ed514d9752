/*
 * Runs a PathCreator inside a real scene and checks that a new or refreshed path is rebuilt before
 * its listeners are told. The fixture loads a scene with a track and a listening car, then steps
 * one frame so that the listener is subscribed before a test changes the path.
 */
#include "platform/spline/PathCreator.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

using namespace engine;

namespace {
struct Listener : Component {
  PathCreator* creator = nullptr;
  int calls = 0;
  float lengthSeen = -1.0f;
  void Start() override {
    creator->pathUpdated.Add(this, "OnPathChanged", [this] {
      ++calls;
      lengthSeen = creator->path().length();
    });
  }
};

struct PathCreatorTest : ::testing::Test {
  Engine engine;
  PathCreator* creator = nullptr;
  Listener* listener = nullptr;
  void SetUp() override {
    engine.scenes().Register("Track", [this](Scene& s) {
      GameObject* track = s.CreateObject("Track");
      creator = track->AddComponent<PathCreator>();
      listener = s.CreateObject("Car")->AddComponent<Listener>();
      // Must be set before Start runs, since Start dereferences it to subscribe.
      listener->creator = creator;
    });
    engine.scenes().LoadImmediately("Track");
    engine.Frame(1.0f / 60.0f);
  }
};
}  // namespace

TEST_F(PathCreatorTest, StartsWithAnEmptyPath) {
  EXPECT_EQ(creator->bezierPath().NumAnchorPoints(), 0);
  EXPECT_EQ(creator->path().length(), 0.0f);
}

TEST_F(PathCreatorTest, SetBezierPathRebuildsAndRaisesPathUpdated) {
  const VertexPath& path = creator->path();
  BezierPath bezier({{0, 0, 0}, {0, 0, 10}, {5, 0, 20}});
  bezier.SetGlobalNormalsAngle(60.0f);
  creator->SetBezierPath(bezier);
  EXPECT_EQ(listener->calls, 1);
  // The straight gaps alone add up to 10 + 11.18 = 21.18, a lower bound for the curve.
  EXPECT_GT(listener->lengthSeen, 20.0f);
  EXPECT_EQ(path.length(), listener->lengthSeen);  // the reference follows rebuilds
  EXPECT_EQ(creator->bezierPath().globalNormalsAngle(), 60.0f);
  EXPECT_EQ(creator->bezierPath().NumAnchorPoints(), 3);

  creator->vertexSpacing = 1.0f;
  creator->RefreshPath();
  EXPECT_EQ(listener->calls, 2);
  // Slightly under the requested 1.0 is accepted, because the spacing is fitted to the length.
  EXPECT_GT(creator->path().spacing(), 0.9f);
}

TEST_F(PathCreatorTest, DestroyedListenerIsNotCalled) {
  listener->gameObject().scene()->Destroy(&listener->gameObject());
  engine.Frame(1.0f / 60.0f);
  creator->SetBezierPath(BezierPath({{0, 0, 0}, {0, 0, 10}}));
  // The listener is gone, so its call counter cannot be read; the handler count shows that the
  // subscription went with it.
  EXPECT_EQ(creator->pathUpdated.HandlerCount(), 0u);
}
