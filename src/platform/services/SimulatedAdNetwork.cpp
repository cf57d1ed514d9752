/*
 * Simulates loading and showing ads inside the process. Load and LoadBanner append to a pending
 * list; Advance takes out the entries whose latency is over, decides each answer and posts it to
 * the MainThreadQueue. A loaded full-screen ad carries a hook back to its network's presenter:
 * Show calls it at once, and ReportWatched followed by ReportClosed settles the reward. Work that
 * needs the network holds a weak reference to alive_, so it does nothing once the network is
 * destroyed.
 */
#include "platform/services/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Time.h"
#include "platform/net/ServiceSettings.h"

namespace engine {
namespace {

float Clamped(std::string_view name, float value, float lo, float hi) {
  if (value >= lo && value <= hi) return value;
  const float c = std::clamp(value, lo, hi);
  Log::Warn("setting ", name, "=", value, " is outside ", lo, "-", hi, "; using ", c);
  return c;
}

// Runs fn on the main thread unless the network that queued it is gone.
void Queue(const std::shared_ptr<bool>& alive, std::function<void()> fn) {
  // The weak pointer expires together with the network's alive_, so a queued fn that captured
  // `this` is dropped instead of reaching a destroyed object.
  MainThreadQueue::Post([life = std::weak_ptr<bool>(alive), fn = std::move(fn)] {
    if (!life.expired()) fn();
  });
}

void Raise(const std::function<void()>& fn) {
  // Unset handlers are skipped here, because calling an empty std::function throws.
  if (fn) MainThreadQueue::Post(fn);
}

}  // namespace

std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::RewardedInterstitial: return "rewarded_interstitial";
    case AdFormat::AppOpen: return "app_open";
    case AdFormat::Mrec: return "mrec";
  }
  return "banner";
}

AdNetworkSettings AdNetworkSettings::Read(const std::string& jsonPath) {
  AdNetworkSettings s;
  std::ifstream in(jsonPath);
  std::string fileNetwork = "on";
  if (in) {
    // The false argument turns parse exceptions off: broken JSON gives a discarded value, which
    // fails is_object() and ends in the warning below.
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_object()) {
      if (j.contains("network") && j["network"].is_string()) fileNetwork = j["network"].get<std::string>();
      if (j.contains("fill") && j["fill"].is_number()) s.fill = j["fill"].get<float>();
      if (j.contains("latency") && j["latency"].is_number()) s.latencySeconds = j["latency"].get<float>();
      if (j.contains("video_seconds") && j["video_seconds"].is_number()) s.videoSeconds = j["video_seconds"].get<float>();
    } else {
      Log::Warn("ads: ", jsonPath, " is not a JSON object; using the built-in network settings");
    }
  }
  const std::string network = ServiceSettings::Get("ads_network", fileNetwork);
  if (network != "on" && network != "off") {
    Log::Warn("setting ads_network=\"", network, "\" is not on or off; the ad network stays on");
  }
  // Only "off" stops the network; a value such as "no" is warned about above and leaves it on.
  s.on = network != "off";
  s.fill = Clamped("ads_fill", ServiceSettings::GetFloat("ads_fill", s.fill), 0, 1);
  s.latencySeconds = Clamped("ads_latency", ServiceSettings::GetFloat("ads_latency", s.latencySeconds), 0, 60);
  s.videoSeconds = Clamped("ads_video_seconds", ServiceSettings::GetFloat("ads_video_seconds", s.videoSeconds), 0, 120);
  return s;
}

bool AdNetworkSettings::NetworkOn(const std::string& jsonPath) {
  // A service setting decides without opening the file; Read is the fallback when there is none.
  if (auto v = ServiceSettings::Find("ads_network")) return *v != "off";
  return Read(jsonPath).on;
}

// ---- full-screen ads ---------------------------------------------------------

FullScreenAd::FullScreenAd(AdFormat format, std::string adUnitId, float videoSeconds)
    : format_(format), adUnitId_(std::move(adUnitId)), videoSeconds_(videoSeconds) {}

void FullScreenAd::Show(std::function<void(double)> onReward) {
  if (!CanShowAd() || !presenter_) {
    const std::string why = destroyed_ ? "the ad was destroyed" : shown_ ? "the ad was shown already" : "nothing can draw it";
    if (events.failedToShow) MainThreadQueue::Post([fn = events.failedToShow, why] { fn(why); });
    return;
  }
  // Set before the presenter runs, because ReportWatched and ReportClosed ignore an ad that is not
  // showing. shared_from_this needs the ad to be owned by a shared_ptr, as Advance creates it.
  shown_ = showing_ = true;
  onReward_ = std::move(onReward);
  if (!presenter_(shared_from_this())) {
    // shown_ stays true, so an ad the presenter declined cannot be shown a second time.
    showing_ = false;
    onReward_ = nullptr;
    if (events.failedToShow) MainThreadQueue::Post([fn = events.failedToShow] { fn("nothing can draw it"); });
    return;
  }
  Raise(events.opened);
  Raise(events.impression);
  if (events.paid) MainThreadQueue::Post([fn = events.paid] { fn("USD", 0.0); });
}

void FullScreenAd::Destroy() { destroyed_ = true; }

void FullScreenAd::ReportWatched() {
  if (!showing_ || watched_) return;
  watched_ = true;
}

void FullScreenAd::ReportClosed() {
  if (!showing_) return;
  showing_ = false;
  // A rewarded ad that was watched pays 1.0, posted ahead of the closed event; an interstitial, or
  // a rewarded ad closed early, pays nothing.
  const bool pays = watched_ && (format_ == AdFormat::Rewarded || format_ == AdFormat::RewardedInterstitial);
  if (pays && onReward_) MainThreadQueue::Post([fn = onReward_] { fn(1.0); });
  onReward_ = nullptr;
  Raise(events.closed);
}

// ---- banner views ------------------------------------------------------------

BannerView::BannerView(AdFormat format, std::string adUnitId, int position)
    : format_(format), adUnitId_(std::move(adUnitId)), position_(position) {}

// ---- the network -------------------------------------------------------------

SimulatedAdNetwork::SimulatedAdNetwork(AdNetworkSettings settings, std::uint64_t seed)
    : settings_(settings), random_(seed) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

void SimulatedAdNetwork::Initialize(std::function<void()> done) {
  // initialized_ changes only when the queue runs this, not when Initialize returns; Advance
  // refuses loads that fall due before then.
  Queue(alive_, [this, done = std::move(done)] {
    initialized_ = true;
    if (done) done();
  });
}

std::string SimulatedAdNetwork::Refusal() const {
  if (!settings_.on) return "the ad network is off";
  if (!initialized_) return "the ad network has not been started";
  return "";
}

// At 0 and 1 the answer is fixed and no random number is drawn. In between, a uniform draw below
// fill succeeds, so 0.25 fills about one load in four.
bool SimulatedAdNetwork::Fills() {
  if (settings_.fill >= 1.0f) return true;
  if (settings_.fill <= 0.0f) return false;
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < settings_.fill;
}

void SimulatedAdNetwork::Load(AdFormat format, const std::string& adUnitId, LoadCallback done) {
  pending_.push_back(Pending{Time::unscaledTime() + settings_.latencySeconds, format, adUnitId, std::move(done), {}});
}

void SimulatedAdNetwork::LoadBanner(const std::shared_ptr<BannerView>& view) {
  if (!view) return;
  // The entry refers to the view weakly, so a waiting load does not keep the view alive.
  pending_.push_back(Pending{Time::unscaledTime() + settings_.latencySeconds, view->format(), view->adUnitId_, {}, view});
}

void SimulatedAdNetwork::Advance() {
  const double now = Time::unscaledTime();
  std::vector<Pending> due;
  // Loads still waiting move to the front and due ones to the back, each group in request order.
  // With now = 10 and due times 9.5, 10.2 and 10, the list keeps 10.2 and answers 9.5, then 10.
  auto split = std::stable_partition(pending_.begin(), pending_.end(), [now](const Pending& p) { return p.due > now; });
  std::move(split, pending_.end(), std::back_inserter(due));
  pending_.erase(split, pending_.end());
  for (Pending& p : due) {
    std::string error = Refusal();
    if (error.empty() && !Fills()) error = "no fill";
    if (auto view = p.view.lock()) {
      if (view->destroyed_) continue;
      Queue(alive_, [view, error] {
        // Checked again because the view may be destroyed between this post and the queue running
        // it.
        if (view->destroyed_) return;
        if (!error.empty()) {
          if (view->onLoadFailed) view->onLoadFailed(error);
          return;
        }
        view->loaded_ = true;
        if (view->onLoaded) view->onLoaded();
        if (view->onImpression) view->onImpression();
      });
      continue;
    }
    // A banner entry whose view is gone also lands here; it has no callback, so it is dropped.
    if (!p.done) continue;
    std::shared_ptr<FullScreenAd> ad;
    if (error.empty()) {
      ad = std::make_shared<FullScreenAd>(p.format, p.adUnitId, settings_.videoSeconds);
      // The ad can outlive the network, so life is tested before presenter_ is read through
      // `this`. Reading it at show time means a presenter set after the load still counts.
      ad->presenter_ = [this, life = std::weak_ptr<bool>(alive_)](std::shared_ptr<FullScreenAd> shown) {
        return !life.expired() && presenter_ && presenter_(std::move(shown));
      };
    }
    Queue(alive_, [done = std::move(p.done), ad, error] { done(ad, error); });
  }
}

}  // namespace engine
