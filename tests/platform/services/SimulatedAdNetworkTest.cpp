/*
 * Plays ad loads, shows and banner requests against a simulated network, frame by frame, and
 * checks when and with what the callbacks answer; the last test checks which addresses UrlOpener
 * accepts. A test builds a network, initializes it, asks for an ad and then steps frames until the
 * answer has come through the main-thread queue. Time and the queue are shared by all tests of the
 * fixture, so they are reset around each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/MainThreadQueue.h"
#include "platform/core/Time.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/UrlOpener.h"

using namespace engine;

namespace {

// The network's clock and main-thread queue, advanced by hand.
class AdNetwork : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    MainThreadQueue::Clear();
  }
  // Callbacks capture locals of the test by reference, so none may stay queued once the test has
  // returned.
  void TearDown() override { MainThreadQueue::Clear(); }
  // The queue is drained before the network advances, so whatever Advance posts runs no earlier
  // than the next frame. Tests therefore step one frame more than the bare wait.
  void Frame(SimulatedAdNetwork& n, float dt = 0.1f) {
    Time::BeginFrame(dt);
    MainThreadQueue::Drain();
    n.Advance();
  }
};

}  // namespace

TEST_F(AdNetwork, ALoadAnswersAfterItsLatencyThroughTheQueue) {
  SimulatedAdNetwork n({.on = true, .fill = 1, .latencySeconds = 0.5f, .videoSeconds = 1});
  n.Initialize({});
  Frame(n);
  std::shared_ptr<FullScreenAd> got;
  std::string error = "none yet";
  n.Load(AdFormat::Interstitial, "unit", [&](std::shared_ptr<FullScreenAd> ad, const std::string& e) {
    got = std::move(ad);
    error = e;
  });
  // Four frames of 0.1 s reach 0.4 s, short of the 0.5 s latency. The three below go to 0.7 s,
  // which leaves room for the answer to pass through the queue.
  for (int i = 0; i < 4; ++i) Frame(n);
  EXPECT_EQ(error, "none yet") << "not before the latency";
  for (int i = 0; i < 3; ++i) Frame(n);
  ASSERT_TRUE(got) << error;
  EXPECT_EQ(error, "");
  EXPECT_TRUE(got->CanShowAd());
}

TEST_F(AdNetwork, LoadsFailWithoutFillWhenOffOrBeforeTheStart) {
  struct Case {
    AdNetworkSettings settings;
    bool start;
    const char* error;
  } cases[] = {
      {{.on = true, .fill = 0, .latencySeconds = 0, .videoSeconds = 1}, true, "no fill"},
      {{.on = false, .fill = 1, .latencySeconds = 0, .videoSeconds = 1}, true, "the ad network is off"},
      {{.on = true, .fill = 1, .latencySeconds = 0, .videoSeconds = 1}, false, "the ad network has not been started"},
  };
  for (const Case& c : cases) {
    SimulatedAdNetwork n(c.settings, 7);
    if (c.start) n.Initialize({});
    Frame(n);
    std::string error;
    bool answered = false;
    n.Load(AdFormat::Rewarded, "unit", [&](std::shared_ptr<FullScreenAd> ad, const std::string& e) {
      answered = true;
      error = e;
      EXPECT_FALSE(ad);
    });
    // A banner reports failure through its own handler, but the text must equal that of a
    // full-screen load.
    auto view = std::make_shared<BannerView>(AdFormat::Banner, "unit", 1);
    std::string viewError;
    view->onLoadFailed = [&](const std::string& e) { viewError = e; };
    n.LoadBanner(view);
    Frame(n);
    Frame(n);
    EXPECT_TRUE(answered);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(viewError, c.error);
    EXPECT_FALSE(view->visible());
  }
}

TEST_F(AdNetwork, ARewardedAdPaysOnlyWhenWatchedToTheEndAndShowsOnce) {
  SimulatedAdNetwork n({.on = true, .fill = 1, .latencySeconds = 0, .videoSeconds = 1});
  std::shared_ptr<FullScreenAd> presented;
  // The presenter only keeps the ad, so the test itself plays the screen and reports watching and
  // closing.
  n.SetPresenter([&](std::shared_ptr<FullScreenAd> ad) {
    presented = std::move(ad);
    return true;
  });
  n.Initialize({});
  Frame(n);
  std::shared_ptr<FullScreenAd> ads[2];
  for (auto& slot : ads) {
    n.Load(AdFormat::Rewarded, "unit", [&slot](std::shared_ptr<FullScreenAd> ad, const std::string&) { slot = ad; });
  }
  Frame(n);
  Frame(n);
  ASSERT_TRUE(ads[0] && ads[1]);
  int paid[2] = {0, 0}, closed = 0;
  for (int i = 0; i < 2; ++i) {
    ads[i]->events.closed = [&closed] { ++closed; };
    ads[i]->Show([&paid, i](double) { ++paid[i]; });
    EXPECT_EQ(presented, ads[i]);
    EXPECT_FALSE(ads[i]->CanShowAd());
    // Only the first ad is reported as watched, so paid ends as {1, 0} while closed counts both.
    if (i == 0) presented->ReportWatched();
    presented->ReportClosed();
    EXPECT_EQ(paid[i], 0) << "events arrive through the queue";
    Frame(n);
  }
  EXPECT_EQ(paid[0], 1);
  EXPECT_EQ(paid[1], 0) << "closed before the end";
  EXPECT_EQ(closed, 2);
  std::string why;
  ads[0]->events.failedToShow = [&why](const std::string& e) { why = e; };
  // A second Show is refused through failedToShow, which also needs a frame to arrive.
  ads[0]->Show();
  Frame(n);
  EXPECT_EQ(why, "the ad was shown already");
}

TEST(UrlOpener, OnlyWebAndStoreAddressesAreOpened) {
  UrlOpener::Reset();
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://tessaroon.example/privacy-policy", true},
      {"http://example.com", true},
      {"market://details?id=com.coaster", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.com/a b", false},
      {"", false},
      {"xdg-open https://example.com", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UrlOpener::Open(c.url), c.opened) << c.url;
    // lastOpened is compared only after an accepted address; for refused ones the return value
    // alone is checked.
    if (c.opened) {
      EXPECT_EQ(UrlOpener::lastOpened(), c.url);
    }
  }
}
