#pragma once
// The in-process ad network the ad adapter talks to. It serves six formats;
// a load completes after a latency with a fill rate, a full-screen ad is
// handed to a presenter (the game's UI draws it, with its countdown and close
// button, and reports back how it ended), banners and medium rectangles are
// views that load the same way and that the game draws as strips. Every
// load answer and every ad event is delivered on the main thread through the
// MainThreadQueue, never from inside the call that caused it (shows excepted:
// a show hands the ad to the presenter at once and queues its events).
//
// Settings (data/ads/ad_network.json, overridden by `--set`):
//   ads_network=on|off  off: every load fails ("the ad network is off")
//   ads_fill=0..1       share of loads that bring an ad (1)
//   ads_latency=SECONDS how long a load takes, 0-60 (0.5)
//   ads_video_seconds=SECONDS length of a full-screen ad, 0-120 (5)
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen, Mrec };

// "banner", "interstitial", "rewarded", "rewarded_interstitial", "app_open", "mrec".
std::string_view AdFormatName(AdFormat format);

struct AdNetworkSettings {
  bool on = true;
  float fill = 1.0f;
  float latencySeconds = 0.5f;
  float videoSeconds = 5.0f;

  // The file's values (missing file or keys: the defaults above), then the
  // `ads_*` service settings; values out of range are clamped with a warning.
  static AdNetworkSettings Read(const std::string& jsonPath);
  // True unless the service setting ads_network (or the file) says "off".
  static bool NetworkOn(const std::string& jsonPath);
};

// Events of a full-screen ad, set before Show; each runs on the main thread.
struct FullScreenAdEvents {
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void(const std::string& error)> failedToShow;
  std::function<void()> impression;
  std::function<void()> clicked;
  std::function<void(const std::string& currency, double value)> paid;
};

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  FullScreenAd(AdFormat format, std::string adUnitId, float videoSeconds);
  AdFormat format() const { return format_; }
  const std::string& adUnitId() const { return adUnitId_; }
  // Seconds the ad runs before it may be closed (a rewarded ad pays only then).
  float videoSeconds() const { return videoSeconds_; }
  // Loaded, never shown and not destroyed.
  bool CanShowAd() const { return !shown_ && !destroyed_; }
  bool showing() const { return showing_; }
  FullScreenAdEvents events;

  // Hands the ad to the presenter; `onReward(amount)` runs (through the
  // queue) when a rewarded format is watched to the end. An ad that cannot
  // be shown raises failedToShow.
  void Show(std::function<void(double amount)> onReward = {});
  void Destroy();

  // ---- the presenter's side ---------------------------------------------
  // The ad ran to its end (the countdown is over).
  void ReportWatched();
  // The player closed it; a rewarded format closed before ReportWatched pays nothing.
  void ReportClosed();

 private:
  friend class SimulatedAdNetwork;
  AdFormat format_;
  std::string adUnitId_;
  float videoSeconds_;
  bool shown_ = false, showing_ = false, watched_ = false, destroyed_ = false;
  std::function<void(double)> onReward_;
  std::function<bool(std::shared_ptr<FullScreenAd>)> presenter_;
};

// A banner or medium-rectangle view. Load fills it after the latency; a
// loaded view that is not hidden is on screen (visible()).
class BannerView {
 public:
  BannerView(AdFormat format, std::string adUnitId, int position);
  AdFormat format() const { return format_; }
  // Screen position as the caller gave it (the adapter's own numbering).
  int position() const { return position_; }
  bool loaded() const { return loaded_; }
  bool visible() const { return loaded_ && !hidden_ && !destroyed_; }
  bool destroyed() const { return destroyed_; }

  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onLoadFailed;
  std::function<void()> onImpression, onClicked, onOpened, onClosed;
  std::function<void(const std::string& currency, double value)> onPaid;

  void Hide() { hidden_ = true; }
  void Show() { hidden_ = false; }
  void Destroy() { destroyed_ = true; }

 private:
  friend class SimulatedAdNetwork;
  AdFormat format_;
  std::string adUnitId_;
  int position_;
  bool loaded_ = false, hidden_ = false, destroyed_ = false;
};

class SimulatedAdNetwork {
 public:
  explicit SimulatedAdNetwork(AdNetworkSettings settings, std::uint64_t seed = std::random_device{}());
  ~SimulatedAdNetwork();
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  const AdNetworkSettings& settings() const { return settings_; }
  AdNetworkSettings& settings() { return settings_; }

  // Completes through the queue; loads before it fail.
  void Initialize(std::function<void()> done);
  bool initialized() const { return initialized_; }
  // Kept for the adapter's start-up order; every event is raised on the
  // main thread whatever it says.
  void SetRaiseAdEventsOnMainThread(bool on) { eventsOnMainThread_ = on; }

  using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, const std::string& error)>;
  // Loads a full-screen ad; `done` gets the ad, or none and an error.
  void Load(AdFormat format, const std::string& adUnitId, LoadCallback done);
  // Starts loading a view (its onLoaded / onLoadFailed answer).
  void LoadBanner(const std::shared_ptr<BannerView>& view);

  // Draws full-screen ads: returns false when it cannot (the show then
  // fails to show); without one every show fails.
  void SetPresenter(std::function<bool(std::shared_ptr<FullScreenAd>)> presenter) { presenter_ = std::move(presenter); }

  // Answers the loads whose latency is over, in unscaled time (a load runs
  // on while the game is paused). Call once per frame.
  void Advance();
  int pendingLoads() const { return static_cast<int>(pending_.size()); }

 private:
  struct Pending {
    double due = 0;
    AdFormat format;
    std::string adUnitId;
    LoadCallback done;
    std::weak_ptr<BannerView> view;
  };
  std::string Refusal() const;
  bool Fills();

  AdNetworkSettings settings_;
  std::mt19937_64 random_;
  bool initialized_ = false;
  bool eventsOnMainThread_ = false;
  std::vector<Pending> pending_;
  std::function<bool(std::shared_ptr<FullScreenAd>)> presenter_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
