#pragma once
// The matchmaking show before a multi-player race: a climbing wall of
// avatars, then a drawn opponent (avatar and name, stored for the race and
// its result) and a 3-2-1-0 countdown; at 0 the loading scene loads. From
// the open to the load: 0.15 s + 3 s + 3 x 1 s. It cannot be cancelled.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class S_ConnectingPage : public engine::Component {
 public:
  static inline engine::Ref<S_ConnectingPage> Instance;

  // Seconds of the show's steps.
  static constexpr float kFirstWait = 0.15f;
  static constexpr float kWallSeconds = 3.0f;
  static constexpr float kCountSeconds = 1.0f;

  engine::Ref<engine::GameObject> m_MainObj;
  engine::Ref<engine::Text> Text_PlayerName, Text_OppName, Text_Timer;
  std::vector<engine::Ref<engine::Text>> Text_EntryCoins;  // texts that show the fee
  engine::Ref<engine::GameObject> ScrollObj;               // the avatar wall
  engine::Ref<engine::Image> OpponentAvatar;
  engine::Ref<engine::GameObject> _gStartObj;              // the countdown's frame
  engine::Ref<engine::GameObject> m_SearchingObj;          // "looking for a rival" while the wall climbs
  std::vector<engine::Ref<engine::GameObject>> Sets;       // the wall's rows, top to bottom
  float Gap = 220;    // vertical distance between rows, canvas units
  float speed = 600;  // wall speed, canvas units per second
  engine::Vec3 DestinationPosition{0, 0, 0};
  bool _canScroll = false;
  std::string OppName;

  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;
  void Open();
  void Close();
  void OnLoadScene();

 private:
  engine::Routine Show();
};
