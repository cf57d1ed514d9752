#pragma once
// The bot's lean model: how far the head car's body will have leaned when the
// car reaches a volume ahead, under a plan of two lean targets (one now, one
// once the first obstacle ahead is passed). The body closes a fixed share of
// its remaining lean each frame (PathFollower's head-car blend); a new target
// holds once its drag has played. Pure arithmetic on what the bot read.
namespace app {

// What the model starts from.
struct LeanNow {
  float bodyLean = 0;          // degrees the body leans now
  float leanTarget = 0;        // degrees it is heading for
  float frameSeconds = 0.02f;  // the frame time (at least a millisecond is assumed)
  float blend = 0.05f;         // share of the remaining lean the body closes each frame
  float dragSeconds = 0.1f;    // how long a steering drag lasts
  int decisionFrames = 4;      // frames between two decisions
};

// How the car approaches one thing ahead, for any plan: where the body's
// lean gets without the plan, how much of that gap to each of the plan's
// targets is left when it arrives, and what meeting the thing is worth.
struct LeanCourse {
  float seconds = 0;    // until the car reaches the thing
  float settled = 0;    // the lean the current target alone gives there, degrees
  float keepFirst = 1;  // share of the gap to the first target left
  float keepThen = 1;   // share of the gap to the second target left
  int stage = 0;        // 0: the current target only; 1: the first target; 2: then the second
  bool obstacle = false;
  bool covered = false;  // an obstacle the shield will still cover then
  float reward = 0;      // a pickup touched
  float hitCost = 0, closeCost = 0;  // an obstacle hit or passed close
};

// The course to a thing `seconds` ahead; the second target takes over
// `switchSeconds` from now (below 0: there is no obstacle to pass first).
LeanCourse CourseTo(const LeanNow& now, float switchSeconds, float seconds);
// Where the first target has brought the body when the second takes over.
float FirstLean(const LeanCourse& course, float first);
// The last stage of a course: from where the first target left the body toward the second.
float ThenLean(const LeanCourse& course, float afterFirst, float then);
// The body's lean on arrival under a plan, degrees.
float PredictLean(const LeanCourse& course, float first, float then);

}  // namespace app
