#pragma once
// The built-in player. It plays a race only through the real input path - a
// finger's drags and taps in canvas units through the InputDriver - and reads
// the race (track, trigger volumes, the train's distance and lean) to decide:
//
//  - it taps the start button (PressStart);
//  - every few frames it plans two lean targets, one for now and one for once
//    the next obstacle is passed, that keep the head car's hit box clear of
//    the obstacles ahead and, where that is safe, bring it through extra
//    cars, shields, magnets and coins; it predicts how far the body will have
//    leaned at each volume and looks up how the box passes the volume at that
//    lean (measured once per volume from the car's and the volume's boxes);
//    then it drags the difference to the first target;
//  - on a clear straight it double-taps a stored booster;
//  - when an obstacle it cannot lean past is close, it presses the HUD's
//    shield button (when there is one and a shield is owned).
//
// The idle player presses start and never touches the screen again. A player
// of a lower skill (AutoplaySkill.h) plans the same way but reads less of the
// track ahead, moves its finger only a reaction time after it decided, misaims
// each drag by its own dice, overlooks some of what comes into view and
// sometimes leaves a booster or shield unused.
//
// The lean model (AutoplayLean.h) and the planner (AutoplayPlanner.h) are
// pure and tested on their own; this class reads the race, measures each
// volume's passing table once and moves the finger.
//
//   Autoplay bot(game.input(), options.autoplay == "idle");
//   while (!bot.RaceOver()) { game.Frame(dt); bot.Step(); }
//   std::cout << bot.SummaryJson(wallMs) << "\n";
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "app/AutoplayPlanner.h"
#include "app/AutoplayRaceView.h"
#include "app/AutoplaySkill.h"
#include "platform/physics/Collider.h"

class Playercontroller;
class PathFollower;
namespace engine {
class GameObject;
class InputDriver;
}  // namespace engine

namespace app {

class Autoplay {
 public:
  // Game seconds after the race controller appears before the bot presses
  // start, so that the train's intro hold has begun.
  static constexpr float kStartDelay = 0.5f;
  // Seconds the bot waits for a start tap to take effect before it taps
  // again, and the taps it tries before it starts the race directly.
  static constexpr float kStartRetry = 1.5f;
  static constexpr int kStartTaps = 3;
  // Game seconds between two touches that must not count as a double tap
  // (the race controller counts touches less than 0.2 s apart).
  static constexpr float kTouchGap = 0.3f;
  // Seconds a steering drag lasts.
  static constexpr float kDragSeconds = 0.1f;
  // Lean targets the bot considers, degrees either side, and their step.
  static constexpr float kMaxLean = 75, kLeanStep = 5, kThenStep = 15;
  // Smallest change of lean target worth a drag, degrees.
  static constexpr float kMinLeanChange = 2.5f;
  // Frames between two steering decisions.
  static constexpr int kDecisionFrames = 4;
  // The HUD's start and shield buttons.
  static constexpr const char* kStartButton = "HUD/Btn_Start";
  static constexpr const char* kShieldButton = "HUD/PlayArea/Btn_Shield";
  // Canvas height of the steering finger: the middle of the play area, clear of the HUD's buttons.
  static constexpr float kFingerY = 800;

  Autoplay(engine::InputDriver& driver, bool idle);
  // A player of `skill`; its mistakes are drawn from dice seeded with `seed`.
  Autoplay(engine::InputDriver& driver, const PlayerSkill& skill, std::uint64_t seed);

  // Call once per frame, after the frame.
  void Step();
  // The bot has started a race and that race has an outcome (LC or LF).
  bool RaceOver() const;
  bool RaceStarted() const { return started_; }
  // One line: {"scene", "mode", "outcome", "cars", "target", "coins",
  // "race_seconds", "ai_outcome", "wall_ms"}. outcome is "LC", "LF" or
  // "none" while the race is undecided; ai_outcome is null in a
  // single-player race, else "LC" when the AI passed its finish entry before
  // the player did and "LF" otherwise.
  std::string SummaryJson(double wallMs) const;

  // Taps the HUD's start button; in a race scene without one
  // it starts the race as that button does.
  void PressStart();

 private:
  enum class Kind { Obstacle, Coaster, Shield, Magnet, Coin, Booster };
  // A trigger volume beside the track, with its distance along the track.
  struct Thing {
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Collider> collider;
    Kind kind = Kind::Obstacle;
    float along = 0;
    float radius = 0;           // half the volume's diagonal, units
    PassingTable passing;  // by lean, measured when the volume first comes into view
    bool noticed = true;   // a player of lower skill may overlook it (decided when it comes into view)
  };
  // An oriented box in world space.
  struct Box {
    engine::Vec3 center{0, 0, 0};
    engine::Vec3 axis[3];
    engine::Vec3 half{0, 0, 0};
  };
  // A collider of the head car, relative to the car (and to its leaning body).
  struct CarPart {
    engine::Mat4 relative{1.0f};
    bool onBody = false;
    engine::LocalBox box;
  };
  // The race being played, read-only.
  AutoplayRaceView Race() const { return AutoplayRaceView(pc_.get()); }
  void NewRace(Playercontroller* pc);
  void TryStart();
  void ScanTrack();
  void Play();
  void Steer(const PathFollower& head);
  void MaybeBoost();
  // A lower skill's steering: a lean target decided now is dragged to a reaction time later.
  void Intend(float lean);
  void FollowIntent();
  void MaybeShield(const Outlook& best);
  void DragLean(float degrees);
  void ReadCar(const PathFollower& head);
  // The volume is there to meet: active, its collider on, not knocked flying.
  static bool Live(const Thing& t);
  std::vector<Thing*> ThingsAhead();
  // Seconds until the head car is past the first obstacle ahead; -1 none.
  float SecondsPastFirstObstacle(const std::vector<Thing*>& ahead) const;
  static float Reward(Kind kind);
  // The body's lean `seconds` from now, as the lean model predicts it.
  LeanCourse CourseTo(float switchSeconds, float seconds) const;
  void MeasurePassing(Thing& thing) const;
  // The head car's frames along the stretch of track where it could meet a
  // thing (grown by a margin), with what does not depend on the lean done once.
  struct Sweep {
    Box target;
    bool offBodyHit = false;              // a part that does not lean meets it
    std::vector<engine::Mat4> bodyFrames;  // the leaning body's parent frame at each sample
  };
  Sweep SweepPast(const Thing& thing, float margin) const;
  bool Touches(const Sweep& sweep, float lean) const;
  bool ShieldCovers(float arrivalSeconds) const;
  bool ObstacleWithin(float fromAlong, float units) const;
  bool CanTouch() const;
  void NoteTouch();

  static Box BoxOf(const engine::Mat4& world, const engine::LocalBox& box, float margin);
  static bool Overlap(const Box& a, const Box& b);

  engine::InputDriver& driver_;
  bool idle_;
  PlayerSkill skill_;
  SkillDice dice_;
  // Lean targets decided and not yet dragged to: when the finger moves, the target it misaims
  // toward, and the target as decided.
  struct Intent {
    double at = 0;
    float aim = 0, decided = 0;
  };
  std::deque<Intent> intents_;
  bool hasDue_ = false;  // an intent is due and waits for the finger to be free
  Intent due_;
  double boostDeclinedUntil_ = -1, shieldDeclinedUntil_ = -1;
  engine::Ref<Playercontroller> pc_;
  bool started_ = false;
  double seenAt_ = 0;       // game time the race controller appeared
  double startedAt_ = 0;    // game time the race started
  double pressedAt_ = -1e9; // game time of the last tap on the start button
  int startTaps_ = 0;
  double overAt_ = -1;      // game time the outcome was first seen
  double lastTouch_ = -1e9; // game time of the last touch that began
  double shieldUntil_ = -1; // game time the player's shield ends
  bool wasShielded_ = false;
  int frame_ = 0;
  std::vector<Thing> things_;
  size_t firstAhead_ = 0;  // the first of things_ the head car has not passed, as last found
  bool scanned_ = false;
  // The head car's colliders, active or not, as found when it became the head.
  engine::Ref<PathFollower> partsOf_;
  std::vector<engine::Ref<engine::Collider>> carColliders_;
  // The head car as read this decision.
  std::vector<CarPart> parts_;
  engine::Mat4 bodyParentFromRoot_{1.0f};
  engine::Vec3 bodyLocalPosition_{0, 0, 0}, bodyLocalScale_{1, 1, 1}, rootScale_{1, 1, 1};
  float carReach_ = 1;
  float bodyLean_ = 0;     // degrees the body leans now
  float leanTarget_ = 0;   // degrees the body is heading for
  float speed_ = 1;        // units per second assumed ahead
  float along_ = 0;        // head car's distance along the track
};

}  // namespace app
