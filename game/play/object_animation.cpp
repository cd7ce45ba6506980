// The per-frame step of a level object: a found object pulses in place while
// trailing sparks and then flies to its destination, by the level's game
// mode; in SwapSides and Solitaire objects glide to another place.
#include <cmath>

#include "engine/app/shell.h"
#include "engine/effects/particles.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "game/play/level_start.h"
#include "game/comics/comics_run.h"
#include "game/comics/comics_script.h"
#include "game/comics/portrait_warp.h"
#include "game/minigames/minigame.h"
#include "game/play/front_end_services.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/text_effects.h"
#include "game/play/timers.h"
#include "game/play/pick.h"
#include "game/play/scene.h"
#include "game/play/play_state.h"
#include "game/play/solitaire.h"
#include "game/play/target_list.h"

namespace {

// A found object's clock animMs drives the phases: up to 1000 ms it pulses in place, after that it
// flies.
constexpr float kPulseMs = 1000;
constexpr float kTrailMs = 60;
// Arrival at a list slot sets animMs to 100000, far beyond a normal flight, so one clock also
// times the wait that follows: 200 ms for pictures, 100 ms for names.
constexpr float kListArrivedMs = 100000;
constexpr float kPictureListDoneMs = 100200;
constexpr float kNameListDoneMs = 100100;
constexpr float kSwapMs = 1000;
constexpr float kSolitaireMoveMs = 500;
constexpr float kWobbleMs = 2600;

void StillEffect(const char* name, const CVec2& at) {
  StartEffect(name, at, CVec2(kSameAsStart, kSameAsStart), 1, -1);
}

// A slot outside the list falls back to the count box, so the flight still has a destination.
CVec2 ListSlotCentre(int32_t slot) {
  return slot >= 0 && slot < kMaxTargetSlots ? g_TargetList[slot].rect.Center() : g_HudNumberRect.Center();
}

// True while another object's list flight has not passed `doneMs`.
bool OtherListFlightRunning(const CLevelObject* self, float doneMs) {
  for (int i = 0; i < g_Level.objectCount; i++) {
    const CLevelObject* o = g_Level.objects[i];
    // Flights already past doneMs do not block, so finds that overlap are removed together once
    // the last one passes it.
    if (o != self && o->state == Found && o->animMs <= doneMs) return true;
  }
  return false;
}

struct FlightStep {
  CVec2 step;
  float distance;
  bool reaches;  // the step would pass the target
};

// Speed is in units per millisecond: 0.6 over a 10 ms frame gives a 6 unit step, which reaches a
// target 5 units away but not one 8 away.
FlightStep MeasureFlight(const CVec2& target, const CVec2& from, float speed) {
  CVec2 d = target - from;
  FlightStep f;
  f.distance = d.Length();
  d.Normalize();
  f.step = d * (speed * g_FrameTimeMs);
  f.reaches = f.distance < f.step.Length();
  return f;
}

}  // namespace

namespace {

// The steps of one object, over the object.
class CObjectAnimation {
 public:
  explicit CObjectAnimation(CLevelObject& o) : m(o) {}

  // At most one spark starts per call. Subtracting 60 instead of clearing carries the remainder
  // over: 75 ms leaves 15 towards the next spark.
  void Trail(const char* effect, const CVec2& at) {
    if (m.trailMs <= kTrailMs) return;
    StillEffect(effect, at);
    m.trailMs -= kTrailMs;
  }

  // The scale swings between 0.95 and 1.05. k is in radians per millisecond, so 0.015 gives a
  // swing of about 419 ms and 0.025 one of about 251 ms.
  void Pulse(float k) {
    if (m.animMs < kPulseMs) m.SetScale(1 + 0.05f * sinf(m.animMs * k));
  }

  // The flight of `position` toward the target at `speed`; true on the step
  // that reaches it.
  bool Fly(const CVec2& target, float speed) {
    FlightStep f = MeasureFlight(target, m.position, speed);
    if (f.reaches)
      m.position = target;
    else
      m.position += f.step;
    return f.reaches;
  }

  // FindGroup and Pairs: to the count box, spinning.
  void ToCountBox(float k, bool pairs) {
    Trail("effect01", m.position);
    Pulse(k);
    if (m.animMs < kPulseMs) return;
    CVec2 target = g_HudNumberRect.Center();
    // Arrival is tested before the move, so an object that Fly puts on the target finishes on the
    // next frame.
    if ((target - m.position).Length() < 3) {
      m.position = m.restPosition;
      StillEffect(pairs ? "lightning" : "effect02", target);
      m.SetDone();
      // A pair sends two objects but is one target. With g_PairArrivals at 0 the first arrival
      // takes nothing off; the second finds 1 and lowers g_TargetsLeft. The increment must stay
      // behind this test.
      if (!pairs || g_PairArrivals % 2 == 1) g_TargetsLeft--;
      if (pairs) g_PairArrivals++;
      return;
    }
    Fly(target, 0.6f);
    m.Rotate(0.8f * g_FrameTimeMs);
  }

  void StepDifferences() {
    // The reference selects the half picture that flies, so trail and distance follow what the
    // player sees, not m.position.
    CVec2& shown = m.targetLeft ? m.leftHalfPosition : m.rightHalfPosition;
    Trail("effect01", shown);
    Pulse(0.015f);
    if (m.animMs < kPulseMs) return;
    CVec2 target = g_HudNumberRect.Center();
    FlightStep f = MeasureFlight(target, shown, 0.6f);
    if (f.distance < 3) {
      StillEffect("effect02", target);
      m.SetDone();
      g_TargetsLeft--;
    } else if (f.reaches) {
      // Only the shown half is put on the target; the next frame measures a distance of 0 and ends
      // the flight.
      shown = target;
    } else {
      // The step goes to the object's own position, and the half positions are then refreshed for
      // the next frame's measurement.
      m.position += f.step;
      m.Rotate(0.8f * g_FrameTimeMs);
      m.UpdateHalfPositions();
    }
  }

  void StepPictureList() {
    Trail("effect01", m.position);
    Pulse(0.015f);
    if (m.animMs < kPulseMs) return;
    if (m.animMs > kPictureListDoneMs) {
      // The object stays Found while it waits here, which is how the other flights' checks still
      // see it.
      if (!OtherListFlightRunning(&m, kPictureListDoneMs)) RemoveFoundListTargets();
      return;
    }
    const CRectF& slot = m.listSlot >= 0 && m.listSlot < kMaxTargetSlots ? g_TargetList[m.listSlot].rect : CRectF();
    CVec2 target = ListSlotCentre(m.listSlot);
    // The clock jumps only once; without the second test it would be put back to 100000 each frame
    // and never reach kPictureListDoneMs.
    if ((target - m.position).Length() < 1 && m.animMs < kListArrivedMs) m.animMs = kListArrivedMs;
    Fly(target, 0.7f);
    ShapeToSlot(slot);
  }

  // The object turns upright and takes the slot's box.
  void ShapeToSlot(const CRectF& slot) {
    int diff = (int)(m.initialAngle - m.angle);
    // Reshaping waits until less than 90 degrees remain. Each frame closes a share of the gap to
    // the slot's box, 5% at 10 ms, so the change slows as it nears the end.
    if (diff < 90) {
      float w = slot.Width() / 2, h = slot.Height() / 2;
      const CVec2 shape[4] = {CVec2(-w, h), CVec2(w, h), CVec2(w, -h), CVec2(-w, -h)};
      for (int i = 0; i < 4; i++) m.corners[i] = m.corners[i].Lerp(shape[i], 0.005f * g_FrameTimeMs);
    }
    if (diff > 10 || diff < -10) {
      // The side is noted before the turn so that passing initialAngle can be detected: with
      // initialAngle 0, a turn from -12 to 3 is cut back to 0.
      bool below = m.angle < m.initialAngle;
      m.Rotate(0.5f * g_FrameTimeMs);
      m.angle = m.corners[0].AngleDegrees();
      if (m.angle > 180) m.angle -= 360;
      if (below ? m.angle > m.initialAngle : m.angle < m.initialAngle) m.angle = m.initialAngle;
    } else {
      m.UpdateCorners();
    }
  }

  void StepNameList() {
    Trail("effect01", m.position);
    Pulse(0.015f);
    if (m.animMs < kPulseMs) return;
    if (m.animMs > kNameListDoneMs) {
      if (!OtherListFlightRunning(&m, kNameListDoneMs)) RemoveFoundListTargets();
      return;
    }
    // Here Fly itself reports the arrival, and the clock starts its last 100 ms in the same frame.
    if (Fly(ListSlotCentre(m.listSlot), 0.6f)) {
      if (m.animMs < kListArrivedMs) m.animMs = kListArrivedMs;
    } else {
      m.Rotate(0.8f * g_FrameTimeMs);
    }
  }

  // The glide from moveFrom to moveTo; false once it is over, with the
  // object placed on moveTo exactly.
  bool Glide(float durationMs) {
    float a = m.animMs / durationMs;
    if (a >= 1) {
      m.position = m.moveTo;
      return false;
    }
    Trail("Osric_1", m.position);
    // A straight blend by elapsed time: at 250 of 500 ms the object is halfway, whatever the frame
    // rate.
    m.position = m.moveTo * a + m.moveFrom * (1 - a);
    return true;
  }

  void StepSwapSides() {
    if (Glide(kSwapMs)) {
      // The amounts add up to about 360 over the 1000 ms glide; ResetCorners then clears what the
      // uneven frames leave over.
      m.Rotate(0.36f * g_FrameTimeMs);
      return;
    }
    m.ResetCorners();
    m.state = Idle;
    g_TargetsLeft = CountSwapTargets();
    RebuildSceneCache();
  }

  void StepSolitaire() {
    float a = m.animMs / kSolitaireMoveMs;
    if (Glide(kSolitaireMoveMs)) {
      if (m.linkedObject >= 0 && m.linkedObject < g_Level.objectCount) {
        const CLevelObject* linked = g_Level.objects[m.linkedObject];
        // The blend starts from corners already blended in earlier frames, so it compounds: at a =
        // 0.5 half of the remaining gap closes, and the shape settles sooner than the position.
        for (int i = 0; i < 4; i++) m.baseCorners[i] = m.corners[i] = m.baseCorners[i].Lerp(linked->corners[i], a);
      } else {
        m.Rotate(0.72f * g_FrameTimeMs);
      }
      m.UpdateCorners();
      return;
    }
    m.UpdateCorners();
    // SetDone must come before SettleSolitaire, which skips Found objects and would otherwise
    // neither return this one to Idle nor leave it out of the count.
    m.SetDone();
    SettleSolitaire();
    m.linkedObject = -1;
    StillEffect("effect02", m.position);
    RebuildSceneCache();
  }

  // Objects whose move ended on a slot or magnet are back in play; the
  // rest still in play are the targets. An object still gliding keeps its
  // flight.
  void SettleSolitaire() {
    int32_t count = 0;
    for (int i = 0; i < g_Level.objectCount; i++) {
      const CLevelObject* place = g_Level.objects[i];
      if (place->solitaireState == SolitaireRemoved) continue;
      if (place->solitaireState == SolitaireSlot || place->isMagnet == 1) {
        for (int k = 0; k < g_Level.objectCount; k++) {
          CLevelObject* o = g_Level.objects[k];
          // The match is by exact coordinates, so moveTo has to be a copy of the place's position,
          // not a computed value near it.
          if (o->state != Found && o->moveTo.x == place->position.x && o->moveTo.y == place->position.y) o->state = Idle;
        }
      }
    }
    // Counting needs its own pass after all states are settled. Magnets, slots and Done objects
    // are left out; an object still gliding counts.
    for (int i = 0; i < g_Level.objectCount; i++) {
      const CLevelObject* o = g_Level.objects[i];
      if (o->solitaireState == SolitaireRemoved) continue;
      count += o->isMagnet != 1 && o->solitaireState != SolitaireSlot && o->state != Done ? 1 : 0;
    }
    g_TargetsLeft = count;
  }

  void Wobble() {
    // A negative wobbleMs means no wobble is running.
    if (m.wobbleMs < 0) return;
    m.wobbleMs += g_FrameTimeMs;
    if (m.wobbleMs < kWobbleMs) {
      // The three phase values vary speed, starting point and size, so objects need not move in
      // step. With wobblePhase[1] at 0 one cycle takes about 1257 ms.
      float c = m.wobbleMs * (m.wobblePhase[1] + 1) * 0.005f + m.wobblePhase[2] * 2 * kPi;
      float amplitude = m.wobblePhase[0] * 0.5f + 1.3f;
      float s0 = sinf(c), s1 = sinf(c + kPi / 4), s2 = sinf(c + kPi / 2), s3 = sinf(c + 3 * kPi / 4);
      // Each corner circles its base corner, since its two sines are a quarter turn apart. Corners
      // 2 and 3 have x and y swapped and circle the opposite way to 0 and 1, which bends the quad
      // instead of shifting it whole.
      m.corners[0] = m.baseCorners[0] + CVec2(s0, s2) * amplitude;
      m.corners[1] = m.baseCorners[1] + CVec2(s1, s3) * amplitude;
      m.corners[2] = m.baseCorners[2] + CVec2(s2, s0) * amplitude;
      m.corners[3] = m.baseCorners[3] + CVec2(s3, s1) * amplitude;
    } else {
      // After 2600 ms the corners ease back to their base, by 8% of the gap in a 10 ms frame, so
      // the wobble does not end with a jump.
      for (int i = 0; i < 4; i++) m.corners[i] = m.corners[i].Lerp(m.baseCorners[i], 0.008f * g_FrameTimeMs);
    }
    m.UpdateCorners();
  }

 private:
  CLevelObject& m;
};

}  // namespace

// Only Wobbling and Found objects move. Both clocks advance before the mode's step, so the step
// sees time that includes this frame.
void CLevelObject::Update() {
  CObjectAnimation step(*this);
  if (state == Wobbling) {
    step.Wobble();
    return;
  }
  if (state != Found) return;
  animMs += g_FrameTimeMs;
  trailMs += g_FrameTimeMs;
  switch (g_Level.gamemode) {
    case FindGroup:
      step.ToCountBox(0.015f, false);
      break;
    case Differences:
      step.StepDifferences();
      break;
    case PictureList:
      step.StepPictureList();
      break;
    case NameList:
      step.StepNameList();
      break;
    case Pairs:
      step.ToCountBox(0.025f, true);
      break;
    case SwapSides:
      step.StepSwapSides();
      break;
    case Solitaire:
      step.StepSolitaire();
      break;
    default:
      break;
  }
}
