#pragma once
// The remote configuration service: anonymous sign-in is a random
// installation id kept in the saved settings ("InstallationId"); the
// configuration is a JSON object of boolean keys fetched by web GET from the
// service setting remote_config_url, with the installation id sent along
// (header X-Installation-Id). Every answer arrives on the main thread.
//
// An empty remote_config_url means there is no service: Fetch answers
// NotConfigured without touching the network.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class RemoteConfigClient {
 public:
  // Setting of the configuration address (empty by default: no fetch).
  static constexpr std::string_view kUrlSetting = "remote_config_url";
  // Saved setting holding the installation id.
  static constexpr const char* kInstallationIdKey = "InstallationId";
  // Largest configuration accepted, bytes.
  static constexpr std::size_t kMaxBytes = 64 * 1024;
  // Longest waits, seconds; the whole fetch's is the setting
  // remote_config_timeout (0.1-60, default kTotalSeconds).
  static constexpr double kConnectSeconds = 3, kTotalSeconds = 8;
  static constexpr std::string_view kTimeoutSetting = "remote_config_timeout";
  static double TotalSeconds();

  enum class FetchStatus { Ok, NotConfigured, Failed };
  struct FetchResponse {
    FetchStatus status = FetchStatus::Failed;
    std::string error;  // why, when not Ok
  };

  RemoteConfigClient();
  ~RemoteConfigClient();
  RemoteConfigClient(const RemoteConfigClient&) = delete;
  RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

  // An address is set (remote_config_url is not empty).
  static bool configured();
  bool initialized() const { return initialized_; }
  // Answers (through the queue) true; it reads nothing outside the game.
  void Initialize(std::function<void(bool ok)> done);

  bool isSignedIn() const { return !installationId_.empty(); }
  const std::string& installationId() const { return installationId_; }
  // Uses the saved installation id, or makes one (128 random bits, hex) and
  // saves it. Answers through the queue.
  void SignInAnonymously(std::function<void(bool ok)> done);

  // Runs once per fetch answer, before the Fetch callback; one handler.
  void SetFetchCompleted(std::function<void(const FetchResponse&)> handler) { fetchCompleted_ = std::move(handler); }
  void ClearFetchCompleted() { fetchCompleted_ = nullptr; }

  // Fetches the configuration (the service takes no user or app attributes).
  // A document that is not a JSON object of booleans, or is over kMaxBytes,
  // fails as a whole and leaves the last configuration in place.
  void Fetch(std::function<void(const FetchResponse&)> done = {});

  // The fetched configuration.
  bool HasKey(std::string_view key) const;
  bool GetBool(std::string_view key, bool fallback = false) const;

  // Takes a configuration document as the fetched configuration; "" or why
  // it is refused (the configuration then stays as it was).
  std::string LoadDocument(const std::string& body);
  // Parses a configuration document; "" or why it is refused.
  static std::string Parse(const std::string& body, std::map<std::string, bool, std::less<>>& values);

 private:
  bool initialized_ = false;
  std::string installationId_;
  std::map<std::string, bool, std::less<>> values_;
  std::function<void(const FetchResponse&)> fetchCompleted_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
