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
// The idle player presses start and never touches the screen again.
//
//   Autoplay bot(game.input(), options.autoplay == "idle");
//   while (!bot.RaceOver()) { game.Frame(dt); bot.Step(); }
//   std::cout << bot.SummaryJson(wallMs) << "\n";
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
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
  // How the head car passes a volume: clear, close by, or touching it.
  enum class Pass : unsigned char { Clear, Close, Touch };
  // A trigger volume beside the track, with its distance along the track.
  struct Thing {
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Collider> collider;
    Kind kind = Kind::Obstacle;
    float along = 0;
    float radius = 0;           // half the volume's diagonal, units
    std::vector<Pass> passing;  // by lean, measured when the volume first comes into view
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
  // What the head car meets with one plan.
  struct Outlook {
    float cost = 0;
    float firstHitSeconds = -1;  // arrival at the first obstacle it hits; -1 none
  };
  // How the car approaches one thing ahead, for any plan: where the body's
  // lean gets without the plan, how much of that gap to each of the plan's
  // targets is left when it arrives, and what meeting the thing is worth.
  struct LeanCourse {
    float seconds = 0;   // until the car reaches the thing
    float settled = 0;   // the lean the current target alone gives there, degrees
    float keepFirst = 1;  // share of the gap to the first target left
    float keepThen = 1;   // share of the gap to the second target left
    int stage = 0;        // 0: the current target only; 1: the first target; 2: then the second
    bool obstacle = false;
    bool covered = false;  // an obstacle the shield will still cover then
    float reward = 0;      // a pickup touched
    float hitCost = 0, closeCost = 0;  // an obstacle hit or passed close
  };
  // Lean target now, and the one taken once the first obstacle ahead is passed; degrees.
  struct Plan {
    float first = 0, then = 0;
    Outlook outlook;
  };

  void NewRace(Playercontroller* pc);
  void TryStart();
  void ScanTrack();
  void Play();
  void Steer(const PathFollower& head);
  void MaybeBoost(const PathFollower& head);
  void MaybeShield(const Outlook& best);
  void DragLean(float degrees);
  void ReadCar(const PathFollower& head);
  // The volume is there to meet: active, its collider on, not knocked flying.
  static bool Live(const Thing& t);
  std::vector<Thing*> ThingsAhead();
  // Seconds until the head car is past the first obstacle ahead; -1 none.
  float SecondsPastFirstObstacle(const std::vector<Thing*>& ahead) const;
  // What the head car meets ahead under a plan, adding the things [from, to)
  // to what it met before them (o); courses as CourseTo gives them, one per thing.
  Outlook Look(const std::vector<Thing*>& ahead, const std::vector<LeanCourse>& courses, float first,
               float then, Outlook o, size_t from, size_t to) const;
  // Adds what meeting one thing ahead with `pass` costs or earns.
  static void Tally(Outlook& o, const LeanCourse& c, Pass pass);
  float PlanPenalty(const Plan& plan) const;
  static float Reward(Kind kind);
  // The body's lean `seconds` from now: the course, then its value under a plan, degrees.
  LeanCourse CourseTo(float switchSeconds, float seconds) const;
  static float PredictLean(const LeanCourse& course, float first, float then);
  // The last stage of a course: from where the first target left the body toward the second.
  // Where the first target has brought the body when the second takes over.
  static float FirstLean(const LeanCourse& course, float first);
  static float ThenLean(const LeanCourse& course, float afterFirst, float then);
  void MeasurePassing(Thing& thing) const;
  Pass PassAt(const Thing& thing, float lean) const;
  // The place in a passing table that a lean is read at, and the pass read there.
  static size_t TablePlace(float lean);
  static Pass PassOf(const Thing& thing, size_t place);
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
