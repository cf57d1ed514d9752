// The web GET against a real web server on loopback (nginx, or the test's own
// server where nginx is missing), and the worker's delivery on the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "TinyHttpServer.h"
#include "WebServer.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/net/Http.h"

using engine::Http;
using engine::HttpRequest;
using engine::HttpResult;
using engine::HttpStatus;

namespace {

class HttpAgainstServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    web_ = new WebServer();
    web_->Put("config.json", R"({"BannerAd": false})");
    web_->Put("big.json", std::string(70 * 1024, ' ') + "{}");
    ASSERT_TRUE(web_->Start()) << web_->why();
    std::cerr << (web_->usingNginx() ? "serving with nginx\n"
                                     : "nginx is not installed (Debian package nginx): serving with the test's own server\n");
  }
  static void TearDownTestSuite() {
    delete web_;
    web_ = nullptr;
  }
  static HttpResult Get(const std::string& path, std::size_t maxBytes = 64 * 1024) {
    return Http::Fetch({.url = web_->url(path), .connectTimeoutSeconds = 2, .totalTimeoutSeconds = 5, .maxBytes = maxBytes});
  }
  static inline WebServer* web_ = nullptr;
};

}  // namespace

TEST_F(HttpAgainstServer, EachAnswerIsTold) {
  struct Case {
    const char* path;
    HttpStatus status;
    long code;
  } cases[] = {
      {"/config.json", HttpStatus::Ok, 200},
      {"/missing.json", HttpStatus::HttpError, 404},
      {"/big.json", HttpStatus::TooLarge, 200},
      {"/r3", HttpStatus::Ok, 200},               // three redirects are followed
      {"/r4", HttpStatus::TooManyRedirects, 302},  // a fourth is not
      {"/ftp", HttpStatus::BadAddress, 302},       // a redirect may not leave http and https
  };
  for (const Case& c : cases) {
    const HttpResult r = Get(c.path);
    EXPECT_EQ(r.status, c.status) << c.path << ": " << r.error;
    EXPECT_EQ(r.httpCode, c.code) << c.path;
    if (c.status == HttpStatus::Ok) EXPECT_EQ(r.body, R"({"BannerAd": false})") << c.path;
    else EXPECT_TRUE(r.body.empty()) << c.path;
  }
}

TEST(Http, OnlyWebAddressesAreFetched) {
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "", "http://"}) {
    EXPECT_EQ(Http::Fetch({.url = url}).status, HttpStatus::BadAddress) << url;
  }
  EXPECT_TRUE(Http::IsWebAddress("HTTPS://example.com/"));
}

TEST(Http, AServerThatNeverAnswersTimesOut) {
  TinyHttpServer slow;
  slow.Route("/late", {200, "{}", "", 3.0});
  ASSERT_TRUE(slow.Start());
  const HttpResult r = Http::Fetch({.url = slow.url("/late"), .connectTimeoutSeconds = 1, .totalTimeoutSeconds = 0.5});
  EXPECT_EQ(r.status, HttpStatus::TimedOut) << r.error;
}

TEST(Http, TheAnswerArrivesThroughTheMainThreadQueueWhileFramesGoOn) {
  engine::MainThreadQueue::Clear();
  TinyHttpServer slow;
  slow.Route("/late", {200, "late answer", "", 2.0});
  ASSERT_TRUE(slow.Start());
  const auto mainThread = std::this_thread::get_id();
  bool answered = false;
  std::thread::id answeredOn;
  std::string body;
  Http::Get({.url = slow.url("/late"), .headers = {"X-Installation-Id: abc"}}, [&](const HttpResult& r) {
    answered = true;
    answeredOn = std::this_thread::get_id();
    body = r.body;
  });
  // "Frames" of 10 ms each: each one only drains the queue, as the engine's input phase does.
  int frames = 0;
  while (!answered && frames < 1000) {
    engine::MainThreadQueue::Drain();
    if (answered) break;
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(answered);
  EXPECT_EQ(answeredOn, mainThread);
  EXPECT_EQ(body, "late answer");
  // The two seconds the server took passed as frames, not inside one call.
  EXPECT_GT(frames, 50);
  EXPECT_NE(slow.lastRequest().find("X-Installation-Id: abc"), std::string::npos);
  // The worker ends with its thread's TLS state, as the game's shut-down ends it.
  Http::Shutdown();
}

TEST(Http, ShutdownAnswersWaitingRequestsAsFailed) {
  engine::MainThreadQueue::Clear();
  TinyHttpServer slow;
  slow.Route("/late", {200, "{}", "", 3.0});
  ASSERT_TRUE(slow.Start());
  int failed = 0;
  for (int i = 0; i < 2; ++i) {
    Http::Get({.url = slow.url("/late")}, [&](const HttpResult& r) { failed += r.status == HttpStatus::Failed; });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  Http::Shutdown();
  engine::MainThreadQueue::Drain();
  EXPECT_EQ(failed, 2);
  EXPECT_EQ(Http::inFlight(), 0);
}
