#pragma once
// Builds the race scene's on-screen layer into a scene being built: the HUD
// canvas "HUD" with its counters, start, pause and shield buttons, the
// multi-player progress bars, the pause overlay and the result screens, and
// the components that run them (UImanager, InGame_SettingsPageHandler,
// LCHandler, TimerHandler) with their fields set.
//
// Object paths (for `tap PATH`, `until active PATH`):
//   HUD/TopBar/CarCounter/Text_Target       HUD/TopBar/Coins/Icon (flying coins land here)
//   HUD/TopBar/Btn_Pause                    HUD/Btn_Start
//   HUD/Progress/Player/Bar, .../Opponent/Bar (multi-player)
//   HUD/PlayArea/Btn_Shield (ShieldFill, Badge/Count), HUD/PlayArea/Booster (Badge/Count)
//   HUD/Pause/Panel/{Btn_Resume, Btn_Retry, Btn_Home, Btn_Sound, Btn_Music, Btn_Privacy}
//   HUD/LC/SP/Panel/{Btn_Next, Btn_Retry, Btn_Home, Btn_Share}   level complete
//   HUD/LC/LF/Panel/{Btn_Retry, Btn_Home}                        level failed
//   HUD/LC/MP/Panel/{Btn_Retry, Btn_Home}                        multi-player result
namespace engine {
class Scene;
}

class UImanager;

// The HUD canvas "HUD" with its pages; returns its UImanager, whose fields
// hold the HUD's objects (the start button, the play area, the bars...).
UImanager* BuildRaceHud(engine::Scene& scene);
