#pragma once
// The ad policy the pages report to. Stand-in until the ad policy manager is
// built: it publishes the live manager and takes the page and action reports
// and the privacy-policy request, which reach no ad network yet.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class AdManager : public engine::Component {
 public:
  // Stored and passed as ints: never renumber.
  enum class PageType : int {
    Menu = 0,
    LvlSelection = 1,
    Upgrade = 2,
    InGame = 3,
    LCPage = 4,
    LFPage = 5,
    Pause = 6,
    Settings = 7,
    Store = 8,
    Loading = 9,
  };
  // Stored and passed as ints: never renumber.
  enum class Actiontype : int {
    Launch_Ad = 0,
    Menu_Play = 1,
    LvlSelection_Play = 2,
    Upgrade_Play = 3,
    Lvl_Win = 4,
    Lvl_Fail = 5,
    Pause_Home = 6,
    Pause_Click = 7,
    LC_Next = 8,
  };

  // The live ad policy manager; empty when there is none.
  static inline engine::Ref<AdManager> instance;

  void Awake() override {
    if (!instance) instance = this;
  }

  // A page has opened.
  void RunActions(PageType CurrentPage, int LvlNo = 1, int score = 0) {}
  // A player action happened.
  void RunActions(Actiontype CurrentAction, int LvlNo = 1, int score = 0) {}
  // Opens the publisher's privacy policy page.
  void PrivayPolicyClick() {}
};
