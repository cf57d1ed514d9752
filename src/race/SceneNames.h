#pragma once
// The names of the game's scenes, as the build list registers them and as
// every scene change asks for them. The race scenes are named by theme prefix
// and number ("Sky_Level_1" ... "Candy_Level_3") and come from the level catalogue.
namespace scene_names {

inline constexpr const char* kLaunch = "Launch";          // build position 0
inline constexpr const char* kMainMenu = "S_MainMenu";    // build position 1
inline constexpr const char* kLoading = "LoadingScene";
inline constexpr const char* kTutorial = "Interaction";  // the tutorial level
inline constexpr const char* kGiftPick = "S_InGame";
inline constexpr const char* kInit = "Initscene";        // developer scene list
inline constexpr const char* kDemo = "Demo";

}  // namespace scene_names
