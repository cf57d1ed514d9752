#pragma once
// The ad policy's vocabulary, shared by the configuration, the policy manager
// and the pages that report to it. Stored and passed as 32-bit ints: never
// renumber.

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
inline constexpr int kPageTypeCount = 10;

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
inline constexpr int kActiontypeCount = 9;

// The reason a coin reward is announced.
enum class RewardDescType : int {
  WelcomeGift = 0,
  WatchVideo = 1,
  Sharing = 2,
  Rating = 3,
  Notification = 4,
  Gift = 5,
  Other = 6,
};

enum class RewardType : int { WelcomeGift = 0, Coins = 1, DoubleCoins = 2, Resume = 3, WatchVideoAgain = 4, Gift = 5 };
