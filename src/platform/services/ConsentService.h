#pragma once
// The consent service: an information update (which can be made to fail for
// tests with the service setting consent_update=fail), then the consent form
// when it is required. The form itself is drawn by the game through a
// presenter; the player's choices are kept in the saved settings
// ("ConsentPersonalisedAds", "ConsentAnalytics", ints 1 or 0) and the form is
// required while no choice has been stored. Every answer arrives on the main
// thread, never from inside the call that asked.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ConsentChoices {
  bool personalisedAds = true;
  bool analytics = true;
};

struct ConsentRequestParameters {
  // Debug settings: the geography to pretend ("EEA") and test device ids.
  std::string debugGeography;
  std::vector<std::string> testDeviceHashedIds;
};

class ConsentService {
 public:
  static constexpr std::string_view kUpdateSetting = "consent_update";
  static constexpr const char* kAdsKey = "ConsentPersonalisedAds";
  static constexpr const char* kAnalyticsKey = "ConsentAnalytics";

  ConsentService();
  ~ConsentService();
  ConsentService(const ConsentService&) = delete;
  ConsentService& operator=(const ConsentService&) = delete;

  // `done(error)`: "" on success.
  using Done = std::function<void(const std::string& error)>;
  void RequestInfoUpdate(const ConsentRequestParameters& params, Done done);
  // Shows the form when the choices are not stored yet (after a successful
  // update); `done` runs once the player has closed it, or at once (queued)
  // when no form is required. Without a presenter it fails.
  void LoadAndShowFormIfRequired(Done done);
  bool formRequired() const;
  bool formShowing() const { return static_cast<bool>(formDone_); }

  // The game's form: shows itself (false when it cannot) and later calls FormClosed.
  void SetPresenter(std::function<bool()> show) { presenter_ = std::move(show); }
  // The player closed the form with these choices (stored before `done` runs).
  void FormClosed(const ConsentChoices& choices);

  // The stored choices (both false when none are stored).
  static ConsentChoices StoredChoices();

 private:
  bool updated_ = false;
  Done formDone_;
  std::function<bool()> presenter_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
