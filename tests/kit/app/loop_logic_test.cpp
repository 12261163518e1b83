// Frame tick timing and the screen-saver keep-alive's rate, on a made-up clock.

#include <gtest/gtest.h>

#include "FrameClock.h"
#include "ScreenSaverKeepAlive.h"

using namespace kit::app::detail;

namespace {
constexpr double kInterval = 1.0 / 60.0;
}

TEST(FrameClock, FirstTickComesOneIntervalAfterTheStart) {
  FrameClock clock(kInterval, 100.0);
  EXPECT_FALSE(clock.isDue(100.0));
  EXPECT_NEAR(clock.secondsUntilDue(100.0), kInterval, 1e-12);
  EXPECT_TRUE(clock.isDue(100.0 + kInterval));
}

TEST(FrameClock, PunctualTicksKeepTheirPhaseWithoutDrift) {
  FrameClock clock(kInterval, 0.0);
  // Each tick starts a little late and takes a few milliseconds.
  for (int tick = 1; tick <= 600; ++tick) {
    const double due = tick * kInterval;
    ASSERT_NEAR(clock.secondsUntilDue(0.0), due, 1e-9) << tick;
    clock.ticked(due + 0.004);
  }
}

TEST(FrameClock, ALateTickDoesNotCauseACatchUpBurst) {
  FrameClock clock(kInterval, 0.0);
  clock.ticked(kInterval + 0.001);
  // The second tick stalls for 200 ms (12 intervals).
  const double stalledUntil = 2 * kInterval + 0.2;
  clock.ticked(stalledUntil);
  EXPECT_TRUE(clock.isDue(stalledUntil));
  clock.ticked(stalledUntil + 0.001);
  // After one immediate tick the next waits a whole interval again.
  EXPECT_FALSE(clock.isDue(stalledUntil + 0.002));
  EXPECT_NEAR(clock.secondsUntilDue(stalledUntil), kInterval, 1e-9);
}

TEST(ScreenSaverKeepAlive, ReportsOnTheFirstTickThenAtMostOncePerInterval) {
  int reports = 0;
  ScreenSaverKeepAlive keepAlive([&] { ++reports; });
  double now = 50.0;
  std::vector<double> reportTimes;
  for (int tick = 0; tick < 60 * 95; ++tick, now += kInterval) {
    const int before = reports;
    keepAlive.onTick(now);
    if (reports != before) reportTimes.push_back(now - 50.0);
  }
  ASSERT_EQ(reportTimes.size(), 4u);  // at 0, 30, 60 and 90 s
  EXPECT_EQ(reportTimes[0], 0.0);
  for (std::size_t i = 1; i < reportTimes.size(); ++i) {
    EXPECT_GE(reportTimes[i] - reportTimes[i - 1], 30.0);
    EXPECT_LT(reportTimes[i] - reportTimes[i - 1], 30.0 + kInterval);
  }
}

TEST(ScreenSaverKeepAlive, ReportsAfterAPauseLongerThanTheInterval) {
  int reports = 0;
  ScreenSaverKeepAlive keepAlive([&] { ++reports; }, 30.0);
  keepAlive.onTick(0.0);
  keepAlive.onTick(29.9);
  EXPECT_EQ(reports, 1);
  keepAlive.onTick(75.0);
  EXPECT_EQ(reports, 2);
}
