#pragma once
// The cross-promotion feed reader: one persistent object of the launch scene.
// On its first frame it fetches the common feed (AdManager::AllCommonUrl,
// setting "feed_common_url") and the category feed (Ad_Configs::MenuAdUrl,
// built by AdManager from setting "promo_server") side by side, writes their
// values into the ad configuration and the ad manager, fetches the promotion
// images one after another (menu ad, exit ad, then the more-games images) and
// runs the update check. Both addresses are empty on a fresh install: then
// nothing is fetched and the defaults stay.
//
// The feeds are outside input: only http/https addresses are fetched or
// opened, a feed is capped at 1 MiB and an image at 8 MiB, every download has
// a time-out ("feed_timeout", seconds), a document with a DOCTYPE or nested
// deeper than 64 levels is refused before it is parsed, and an image that
// does not decode or is larger than 4096 x 4096 stays absent. A feed that is
// malformed (unparsable, a required element or attribute missing, a number
// that is not a 32-bit decimal) stops being read at that point: what was
// applied before stays, and the update check does not run.
//
// Downloaded pictures are registered with UiPictures under the names kept in
// AdManager::MenuAdTexture, ExitAdTexture and MgImgList.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Ad_Configs;
class AdManager;

class XMLReader : public engine::Component {
 public:
  static inline engine::Ref<XMLReader> Instance;

  static constexpr std::size_t kMaxFeedBytes = 1u << 20;
  static constexpr std::size_t kMaxImageBytes = 8u << 20;
  static constexpr int kMaxDepth = 64;
  static constexpr int kMaxImageSide = 4096;
  static constexpr int kMaxMoreGames = 10;

  // Download the feeds (true); false keeps the defaults and marks them loaded.
  bool IsEnableXMLDownloadSetup = true;
  // The common feed has been applied or given up.
  bool IsXmlDataLoaded = false;
  // The next more-games image to fetch.
  int NextMGIndex = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The position of another more-games entry with the same image address
  // whose picture is already loaded, or -1.
  int IsFoundMGLink(int index) const;

  // The two feed downloads and the image chain have all finished (tests).
  bool idle() const { return pending_ == 0; }
  // Update checks run so far (tests).
  int updateChecks() const { return updateChecks_; }

  // ---- reading (no network; used by the sequences, the tests and the fuzzer) --------
  // What a read does beyond the configuration.
  struct Effects {
    std::function<void()> setInitialAdIndex;
    // Menu ads or ads switched off: the open-menu wait restarts at 0 s.
    std::function<void()> restartOpenMenuAtOnce;
    std::function<void(bool)> setLaunchAppOpen;
    // The more-games element was read: the picture slots are to be emptied.
    std::function<void()> clearMoreGamesImages;
  };
  struct CommonResult {
    bool complete = false;  // read to the end (the update check may run)
    bool moreGamesOn = false;
    std::string error;      // why reading stopped
  };
  static CommonResult ReadCommonFeed(std::string_view text, Ad_Configs& configs, const Effects& effects);
  // Reads the category feed's entry for `packageId` (else Landscape or
  // Portrait). False with a reason when it stops.
  static bool ReadCategoryFeed(std::string_view text, Ad_Configs& configs, const std::string& packageId,
                               bool landscape, std::string& error);
  // "" when the document may be parsed, else why it is refused (DOCTYPE,
  // nesting deeper than kMaxDepth, a tag left open at the end).
  static std::string PreCheck(std::string_view text);
  // A "_"-separated list of decimal 32-bit numbers, at most maxEntries taken.
  static bool ParseList(std::string_view text, std::vector<int>& out, std::size_t maxEntries = 0);
  static bool ParseInt(std::string_view text, int& out);

  // The build's package identifier (setting "package_id").
  static std::string PackageId();

 private:
  void CommonSequence();
  void CategorySequence();
  // Downloads one feed document (`what` names it in the log) and hands its text to `onBody` on the
  // main thread; a failed download is logged, and marks the feed loaded when the common feed failed.
  void FetchFeed(const std::string& url, const char* what, void (XMLReader::*onBody)(const std::string&),
                 bool markLoadedOnFailure);
  void OnCommonFeed(const std::string& body);
  void OnCategoryFeed(const std::string& body);
  void MarkLoaded();
  void UpdateCheck();
  void FetchImage(const std::string& url, const std::string& pictureName,
                  std::function<void(const std::string& pictureName)> done);
  void MenuAdImage();
  void ExitAdImage();
  void MoreGamesImage(int index);
  double Timeout() const;

  int pending_ = 0;
  int updateChecks_ = 0;
};
