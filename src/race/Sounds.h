#pragma once
// The sound table: music by page, race music by theme track and effects by
// number, read from data/sounds.json (clip files from data/audio/), and the
// operations that play them on the sound manager's two sources.
//
// Effects are played by their SoundEffect (below); its value is the effect's
// number in the table. Number 12 has no clip.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {
class AudioSource;
}

// The effects of the sound table, valued by their number in data/sounds.json.
enum class SoundEffect : int {
  Click = 0,            // every button, race start, pause, resume
  CoasterUnlocked = 1,
  Coin = 2,
  Booster = 3,
  Shield = 4,
  CarAdded = 5,
  ObstacleHit = 6,
  GlassPane = 7,
  FinishEntry = 8,
  ResultHandOver = 9,
  ChestShown = 10,      // also the chest animations
  ChestOpening = 11,
  CoasterSelected = 13,
  GiftEarned = 14,
  ChestPage = 15,       // a chest page opens
};

// Music pages; the int values index BGClips.
enum class e_PageType : int { Menu = 0, ThemeSel = 1, LvlSel = 2, Upgrade = 3, LC = 4, LF = 5 };

class Sounds {
 public:
  static constexpr int kPageCount = 6;
  static constexpr int kThemeTracks = 5;

  // Music by page, indexed by e_PageType.
  std::vector<std::shared_ptr<engine::AudioClip>> BGClips;
  // Race music by theme track 0-4.
  std::vector<std::shared_ptr<engine::AudioClip>> ThemeBGClips;
  // Effects by number; a number without a clip holds nullptr and plays nothing.
  std::vector<std::shared_ptr<engine::AudioClip>> AudioClips;

  // Reads dataRoot/sounds.json and its clips from dataRoot/audio/. False with
  // the file and field named in `error` when the table is malformed; a clip
  // file that cannot be read stays in the table as a clip that is not loaded.
  static bool Load(const std::string& dataRoot, Sounds& out, std::string& error);
  // The table of the installed game data, loaded once; an empty table (and
  // one log line) when it is broken, and one log line per unreadable clip.
  static std::shared_ptr<const Sounds> Get();

  void StopAllSounds(engine::AudioSource& music, engine::AudioSource& effects) const;
  void PlayBG(engine::AudioSource& music, e_PageType page, bool isLoop) const;
  void PlayThemeBG(engine::AudioSource& music, int index, bool isLoop) const;
  // A new effect cuts off the one the effects source was playing.
  void PlaySound(engine::AudioSource& effects, int number) const;

  // The clip of an effect number, nullptr when it has none.
  const engine::AudioClip* Effect(int number) const;

 private:
  static void PlayMusic(engine::AudioSource& music, const std::shared_ptr<engine::AudioClip>& clip, bool isLoop);
};
