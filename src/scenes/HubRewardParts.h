#pragma once
// The reward pages' builders, called by BuildRewardPages in this order.
namespace scenes {
struct HubContext;
void BuildGiftSlots(HubContext& ctx);     // HubRewardPages.cpp: the hub's four slots
void BuildGiftUnlockPage(HubContext& ctx);
void BuildGiftPage(HubContext& ctx);
void BuildDailyReward(HubContext& ctx);
void BuildStorePage(HubContext& ctx);     // HubStorePage.cpp
}  // namespace scenes
