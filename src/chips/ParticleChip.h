#pragma once
// The flight of one chip on a quadratic Bezier curve, stepped on the device's
// real-time clock so it keeps its duration whatever the frame rate, at the
// pace of the table it flies over (the game speed).
#include "chips/GameConfig.h"
#include "platform/Math.h"
#include "platform/Node.h"

class ParticleChip : public eng::Component {
 public:
  bool IsEffect = false;       // the flight is running
  float Delay = 0;             // seconds to wait before the flight
  float BezierDelay = 0;       // second wait after Delay; callers leave it 0
  float BezierTime1 = 0;       // seconds flown
  float BezierTime1Set = GameConfig::ChipFlyTime;  // flight duration, seconds
  eng::Vec3 CurPosition;
  eng::Vec3 StartPosition;
  eng::Vec3 B1Position1;       // middle control point
  eng::Vec3 EndPosition;
  bool LocalMove = false;      // positions relative to the parent, else canvas positions
  bool EffectEndDestroy = false;
  bool EffectEndActive = true; // visible on arrival, else hidden
  // Real time of the previous step. Kept as double: a float would lose
  // milliseconds after a few hours of play.
  double lastTime = 0;

  // Starts with the fields as they are: waits and time flown reset, clock taken now.
  void EffectStart();
  // The stacks' way to start a flight: sets the curve and the arrival behaviour, then EffectStart().
  void Fly(eng::Vec3 start, eng::Vec3 middle, eng::Vec3 end, float delay, bool local_move, bool end_destroy,
           bool end_active);

  bool WantsUpdate() const override { return true; }
  void Update() override;

  // (1 - t)^2 start + 2t(1 - t) middle + t^2 end, in x and y; z is 0.
  static eng::Vec3 Bezier(eng::Vec3 start, eng::Vec3 middle, eng::Vec3 end, float t);

 private:
  void Place(eng::Vec3 p);
  void Arrive();
};
