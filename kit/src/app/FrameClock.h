#pragma once

namespace kit::app::detail {

// When the next frame tick is due. Ticks fall one interval apart; a tick that
// runs late moves the next one to "now" instead of replaying the ticks it
// missed, so a slow frame never causes a burst of catch-up frames.
class FrameClock {
 public:
  FrameClock(double intervalSeconds, double startSeconds)
      : mInterval(intervalSeconds), mDue(startSeconds + intervalSeconds) {}

  bool isDue(double now) const { return now >= mDue; }
  double secondsUntilDue(double now) const { return mDue - now; }
  // A tick has just ended at `now`.
  void ticked(double now) {
    mDue += mInterval;
    if (mDue < now) mDue = now;
  }

 private:
  double mInterval;
  double mDue;
};

}  // namespace kit::app::detail
