#pragma once
// The launch scene's ad objects with the feed reader pointed at a web server
// on loopback (the test's own TinyHttpServer), the ad network off, and a menu
// scene at build position 1. Pictures are real PNGs written by the engine.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "FeedSamples.h"
#include "ads/ExitPopUp.h"
#include "ads/MenuAdPage.h"
#include "ads/XMLReader.h"
#include "platform/input/BackKey.h"
#include "platform/render/Renderer.h"
#include "../platform/net/TinyHttpServer.h"

namespace feed_test {

// A PNG of w x h pixels, as its file bytes.
inline std::string Png(int w = 4, int h = 3) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("coaster-feed-" + std::to_string(::getpid()) + "-" + std::to_string(w) + "x" + std::to_string(h) + ".png"))
                               .string();
  std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4, 200);
  std::string error;
  engine::WritePng(path, w, h, rgba, error);
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::filesystem::remove(path);
  return bytes.str();
}

inline std::string CategoryFeed(const std::string& base, bool exitAd = true) {
  std::string entry = "<Portrait mimg=\"" + base + "/menu.png\" linkto=\"https://store.example/menu\"";
  if (exitAd) entry += " Eimg=\"" + base + "/exit.png\" Elinkto=\"https://store.example/exit\"";
  return "<games>" + entry + "/></games>";
}

class FeedFixture : public ads_test::AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    engine::ServiceSettings::Set("ads_network", "off");
    engine::ServiceSettings::Set("feed_timeout", "2");
    engine::BackKey::Clear();
    ASSERT_TRUE(web.Start());
  }
  void TearDown() override {
    AdsFixture::TearDown();
    engine::BackKey::Clear();
    web.Stop();
  }

  void Serve(const std::string& path, const std::string& body, double delay = 0) {
    web.Route(path, {200, body, "", delay});
  }
  // Both feeds served from the test server, the common one with `changes`.
  void ServeFeeds(const Overrides& changes = {}, bool exitAd = true) {
    Serve("/allcomman.xml", CommonFeed(changes));
    Serve("/promo/PromotionXmls/Racing.xml", CategoryFeed(web.url(""), exitAd));
    Serve("/menu.png", Png(8, 12));
    Serve("/exit.png", Png(6, 6));
    UseServer();
  }
  void UseServer() {
    engine::ServiceSettings::Set("feed_common_url", web.url("/allcomman.xml"));
    engine::ServiceSettings::Set("promo_server", web.url("/promo"));
  }
  void LaunchGame() {
    engine_->scenes().Register("Launch", [](engine::Scene& s) { scenes::BuildAdObjects(s); });
    engine_->scenes().Register("Menu", [this](engine::Scene&) { ++menuLoads; });
    engine_->scenes().LoadImmediately("Launch");
    Frames(1);
  }
  bool FeedDone(double seconds = 8) {
    return UntilReal([] { return XMLReader::Instance && XMLReader::Instance->IsXmlDataLoaded && XMLReader::Instance->idle(); },
                     seconds);
  }
  void PressBack() {
    engine::Input::InjectKeyDown("Escape");
    Frames(1);
    engine::Input::InjectKeyUp("Escape");
    Frames(1);
  }
  static ExitPopUp& exitPrompt() { return *ExitPopUp::instance; }

  TinyHttpServer web;
  int menuLoads = 0;
};

}  // namespace feed_test
