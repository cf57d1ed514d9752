#pragma once
// The race scene's state holder: the race state and the catalogues.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

struct LevelInfo;
struct CoasterDetails;

enum class e_GameState { Init = 0, GamePlay = 1, LC = 2, LF = 3 };

class GameManager : public engine::Component {
 public:
  // The live race state holder; the first one created wins.
  static inline engine::Ref<GameManager> Instance;

  e_GameState m_GameState = e_GameState::Init;
  const LevelInfo* m_LevelInfo = nullptr;          // level catalogue
  const CoasterDetails* m_CoasterDetails = nullptr;  // coaster catalogue
  bool Is_HelpLevel = false;      // the tutorial level: the race starts in GamePlay at once
  bool IsFinishChecked = false;   // the tutorial's chest has been shown at the finish

  void Awake() override;
  void Start() override;
  // The selected level's theme music, looping, at the saved volumes: at race start, and again when
  // the menu hub over the waiting race hands over to it.
  void PlayRaceMusic();
  void SetInititialProperties();

  // The race state of the live race, Init when there is none.
  static e_GameState State() { return Instance ? Instance->m_GameState : e_GameState::Init; }
  static bool InGamePlay() { return State() == e_GameState::GamePlay; }
};
