/*
 * Runs two independent download chains and passes their results to the ad manager, its
 * configuration and the menu pages. The common chain goes from CommonSequence through FetchFeed to
 * OnCommonFeed, which hands the text to ReadCommonFeed, then starts the more-games pictures and
 * the update check; the category chain ends in MenuAdImage followed by ExitAdImage. A download's
 * completion callback starts the step after it, so pictures within a chain load one at a time.
 * pending_ counts the open downloads of both chains, while IsXmlDataLoaded follows the common
 * chain alone.
 */
#include "ads/XMLReader.h"

#include <memory>

#include "ads/AdManager.h"
#include "ads/Ad_Configs.h"
#include "ads/ExitPopUp.h"
#include "ads/MenuAdPage.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"
#include "platform/net/Reachability.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiImageFile.h"
#include "platform/ui/UiPictures.h"
#if __has_include("popups/UpdatePopHandler.h")
#include "popups/UpdatePopHandler.h"
#define COASTER_HAS_UPDATE_POP 1
#endif

using engine::Http;
using engine::HttpRequest;
using engine::HttpResult;
using engine::Log;
using engine::Ref;

namespace {

// A missing manager and a manager without a configuration both come back as nullptr, so callers
// need one test.
Ad_Configs* Configs() {
  AdManager* manager = AdManager::instance.get();
  return manager ? manager->M_Ad_Configs.get() : nullptr;
}

}  // namespace

void XMLReader::Awake() {
  if (Instance && Instance.get() != this) {
    Log::Warn("feed: a second feed reader was created; the first one stays");
    return;
  }
  Instance = this;
}

void XMLReader::OnDestroy() {
  // A reader that lost to an earlier one in Awake must not clear the slot the first one still
  // holds.
  if (Instance.get() == this) Instance.reset();
}

// Used as both the connect and the total limit of a download. A setting must be above 0.05 and at
// most 120 seconds, otherwise 10 is used: 0 and 300 become 10, while 120 is kept. NaN fails the
// comparisons and also gives 10.
double XMLReader::Timeout() const {
  const float seconds = engine::ServiceSettings::GetFloat("feed_timeout", 10.0f);
  return seconds > 0.05f && seconds <= 120.0f ? seconds : 10.0;
}

void XMLReader::Start() {
  if (!IsEnableXMLDownloadSetup) {
    IsXmlDataLoaded = true;
    if (AdManager::instance) AdManager::instance->SetInitialAdIndex();
    return;
  }
  // Cleared before the sequences start, because CommonSequence can set it again before returning,
  // for instance without a network.
  IsXmlDataLoaded = false;
  CommonSequence();
  CategorySequence();
}

// Ends the common chain when there is no feed to apply. After a readable feed, SetInitialAdIndex
// is reached through Effects instead.
void XMLReader::MarkLoaded() {
  IsXmlDataLoaded = true;
  if (AdManager::instance) AdManager::instance->SetInitialAdIndex();
}

// ---- common feed -----------------------------------------------------------------------------

void XMLReader::CommonSequence() {
  AdManager* manager = AdManager::instance.get();
  if (!engine::Reachability::IsReachable()) {
    Log::Info("feed: no network; the ad settings keep their defaults");
    MarkLoaded();
    return;
  }
  const std::string url = manager ? manager->AllCommonUrl : "";
  if (url.empty()) {
    Log::Info("feed: no common feed address (feed_common_url); the ad settings keep their defaults");
    MarkLoaded();
    return;
  }
  if (!Http::IsWebAddress(url)) {
    Log::Warn("feed: refused the common feed address ", url, ": only http and https are fetched");
    MarkLoaded();
    return;
  }
  FetchFeed(url, "common feed", &XMLReader::OnCommonFeed, /*markLoadedOnFailure=*/true);
}

void XMLReader::FetchFeed(const std::string& url, const char* what, void (XMLReader::*onBody)(const std::string&),
                          bool markLoadedOnFailure) {
  // Raised before the request and lowered in the callback, on success and failure alike, so idle()
  // stays false while the answer is out.
  ++pending_;
  HttpRequest request{.url = url, .connectTimeoutSeconds = Timeout(), .totalTimeoutSeconds = Timeout(),
                      .maxBytes = kMaxFeedBytes};
  Http::Get(std::move(request), [self = Ref<XMLReader>(this), url, what, onBody, markLoadedOnFailure](
                                    const HttpResult& r) {
    if (!self) return;
    --self->pending_;
    if (!r.ok()) {
      Log::Warn("feed: the ", what, " ", url, " failed: ", engine::HttpStatusName(r.status), " ", r.error);
      if (markLoadedOnFailure) self->MarkLoaded();
      return;
    }
    (self.get()->*onBody)(r.body);
  });
}

void XMLReader::OnCommonFeed(const std::string& body) {
  AdManager* manager = AdManager::instance.get();
  Ad_Configs* configs = Configs();
  if (!configs) {
    IsXmlDataLoaded = true;
    return;
  }
  // ReadCommonFeed runs these callbacks while it is reading, not afterwards, so SetInitialAdIndex
  // sees the lists read so far and the picture slots are emptied before the new ones are laid out
  // below.
  Effects effects;
  const Ref<AdManager> ref(manager);
  effects.setInitialAdIndex = [ref] {
    if (ref) ref->SetInitialAdIndex();
  };
  effects.restartOpenMenuAtOnce = [ref] {
    if (ref) ref->RestartOpenMenu(0);
  };
  effects.setLaunchAppOpen = [ref](bool on) {
    if (ref) ref->IsShowLaunchAppOpenAdFirstTime = on;
  };
  effects.clearMoreGamesImages = [ref] {
    if (ref) ref->MgImgList.clear();
  };
  const CommonResult result = ReadCommonFeed(body, *configs, effects);
  if (result.moreGamesOn && manager) {
    // One slot per image address, at the same index; an empty string means not loaded, which
    // IsFoundMGLink relies on. Two addresses give two empty slots before the first download.
    manager->MgImgList.assign(configs->MgImgLinkList.size(), "");
    if (!configs->MgImgLinkList.empty() && !configs->MgLinkToList.empty()) MoreGamesImage(0);
  }
  IsXmlDataLoaded = true;
  if (!result.complete) {
    Log::Warn("feed: the common feed stopped: ", result.error, "; what came before it stays");
    return;
  }
  Log::Info("feed: the common feed was applied");
  UpdateCheck();
}

void XMLReader::UpdateCheck() {
  ++updateChecks_;
  const Ad_Configs* configs = Configs();
  if (!configs || !Ad_Configs::IsUpdateAvailable(configs->LocalVersion, configs->LiveVersion)) return;
#ifdef COASTER_HAS_UPDATE_POP
  if (UpdatePopHandler::Instance) {
    UpdatePopHandler::Instance->Open();
    return;
  }
#endif
  Log::Info("feed: version ", configs->LiveVersion, " is out (installed ", configs->LocalVersion,
            "); no update prompt in this scene");
}

// ---- category feed ---------------------------------------------------------------------------

void XMLReader::CategorySequence() {
  // Unlike the common chain, giving up here leaves IsXmlDataLoaded alone, since that flag speaks
  // for the common feed only.
  if (!engine::Reachability::IsReachable()) {
    Log::Info("feed: no network; no menu ad and no exit ad in this run");
    return;
  }
  const Ad_Configs* configs = Configs();
  const std::string url = configs ? configs->MenuAdUrl : "";
  if (url.empty()) {
    Log::Info("feed: no promotion server (promo_server); no menu ad and no exit ad in this run");
    return;
  }
  if (!Http::IsWebAddress(url)) {
    Log::Warn("feed: refused the category feed address ", url, ": only http and https are fetched");
    return;
  }
  FetchFeed(url, "category feed", &XMLReader::OnCategoryFeed, /*markLoadedOnFailure=*/false);
}

void XMLReader::OnCategoryFeed(const std::string& body) {
  Ad_Configs* configs = Configs();
  if (!configs) return;
  const bool landscape = AdManager::instance && AdManager::instance->b_IslandScape;
  std::string error;
  if (!ReadCategoryFeed(body, *configs, PackageId(), landscape, error)) {
    Log::Warn("feed: the category feed stopped: ", error);
    return;
  }
  MenuAdImage();
}

// Hands on to ExitAdImage whether the menu picture is absent, fails or loads, so a bad menu
// picture does not cost the exit picture.
void XMLReader::MenuAdImage() {
  const Ad_Configs* configs = Configs();
  if (!configs || configs->MenuAdImgLink.empty()) {
    ExitAdImage();
    return;
  }
  FetchImage(configs->MenuAdImgLink, "feed_menu_ad", [self = Ref<XMLReader>(this)](const std::string& name) {
    if (!self) return;
    if (!name.empty()) {
      if (AdManager::instance) AdManager::instance->MenuAdTexture = name;
      if (MenuAdPage::instance) MenuAdPage::instance->ShowPicture(name);
    }
    self->ExitAdImage();
  });
}

void XMLReader::ExitAdImage() {
  const Ad_Configs* configs = Configs();
  if (!configs || configs->ExitAdImgLink.empty()) return;
  FetchImage(configs->ExitAdImgLink, "feed_exit_ad", [](const std::string& name) {
    if (name.empty()) return;
    // SetExitAdTexture takes no name, so the new one is stored before the call.
    if (AdManager::instance) AdManager::instance->ExitAdTexture = name;
    if (ExitPopUp::instance) ExitPopUp::instance->SetExitAdTexture();
  });
}

// ---- more games ------------------------------------------------------------------------------

int XMLReader::IsFoundMGLink(int index) const {
  const Ad_Configs* configs = Configs();
  const AdManager* manager = AdManager::instance.get();
  if (!configs || !manager || index < 0 || index >= static_cast<int>(configs->MgImgLinkList.size())) return -1;
  const std::string& link = configs->MgImgLinkList[static_cast<size_t>(index)];
  // An empty slot does not count as a match, so an address whose earlier download failed is
  // fetched again. The bound covers both lists, which may differ in length.
  for (size_t j = 0; j < configs->MgImgLinkList.size() && j < manager->MgImgList.size(); ++j) {
    if (static_cast<int>(j) != index && configs->MgImgLinkList[j] == link && !manager->MgImgList[j].empty())
      return static_cast<int>(j);
  }
  return -1;
}

// Fills slot index, then moves on through NextMGIndex. With equal addresses at 0 and 2 and slot 0
// holding feed_mg_0, index 2 copies that name and downloads nothing. A failed picture leaves its
// slot empty and the chain goes on.
void XMLReader::MoreGamesImage(int index) {
  const Ad_Configs* configs = Configs();
  AdManager* manager = AdManager::instance.get();
  if (!configs || !manager || index < 0 || index >= static_cast<int>(configs->MgImgLinkList.size()) ||
      index >= static_cast<int>(manager->MgImgList.size()))
    return;
  // Set before anything can call next, since a copied picture or a refused address calls it before
  // this method returns.
  NextMGIndex = index + 1;
  auto next = [self = Ref<XMLReader>(this)] {
    const Ad_Configs* c = Configs();
    // The chain is bounded by the link list, not the image list: with five images and three links
    // it ends after index 2.
    if (self && c && self->NextMGIndex < static_cast<int>(c->MgLinkToList.size()))
      self->MoreGamesImage(self->NextMGIndex);
  };
  const int found = IsFoundMGLink(index);
  if (found >= 0) {
    manager->MgImgList[static_cast<size_t>(index)] = manager->MgImgList[static_cast<size_t>(found)];
    next();
    return;
  }
  FetchImage(configs->MgImgLinkList[static_cast<size_t>(index)], "feed_mg_" + std::to_string(index),
             [index, next](const std::string& name) {
               AdManager* m = AdManager::instance.get();
               if (!name.empty() && m && index < static_cast<int>(m->MgImgList.size()))
                 m->MgImgList[static_cast<size_t>(index)] = name;
               next();
             });
}

// ---- pictures --------------------------------------------------------------------------------

void XMLReader::FetchImage(const std::string& url, const std::string& pictureName,
                           std::function<void(const std::string&)> done) {
  // A refused address calls done with an empty name before FetchImage returns, so callers must
  // have their state ready by then.
  if (!Http::IsWebAddress(url)) {
    Log::Warn("feed: refused the image address ", url, ": only http and https are fetched");
    done("");
    return;
  }
  ++pending_;
  HttpRequest request{.url = url, .connectTimeoutSeconds = Timeout(), .totalTimeoutSeconds = Timeout(),
                      .maxBytes = kMaxImageBytes};
  Http::Get(std::move(request),
            [self = Ref<XMLReader>(this), url, pictureName, done = std::move(done)](const HttpResult& r) {
              if (!self) return;
              --self->pending_;
              if (!r.ok()) {
                Log::Warn("feed: the image ", url, " failed: ", engine::HttpStatusName(r.status), " ", r.error);
                done("");
                return;
              }
              auto picture = std::make_shared<engine::UiImage>();
              std::string error;
              if (!engine::DecodeUiImage(reinterpret_cast<const std::uint8_t*>(r.body.data()), r.body.size(),
                                         kMaxImageSide, *picture, error)) {
                Log::Warn("feed: the image ", url, " is left out: ", error);
                done("");
                return;
              }
              // Registered before done runs, because done passes the name on to pages that show
              // the picture under it.
              engine::UiPictures::Add(pictureName, std::move(picture));
              done(pictureName);
            });
}
