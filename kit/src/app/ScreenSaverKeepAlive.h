#pragma once

#include <functional>
#include <optional>

namespace kit::app::detail {

// Reports user activity on frame ticks, at most once per interval, so that
// the display does not blank while the application runs.
class ScreenSaverKeepAlive {
 public:
  static constexpr double kDefaultIntervalSeconds = 30.0;

  explicit ScreenSaverKeepAlive(std::function<void()> reportActivity, double intervalSeconds = kDefaultIntervalSeconds)
      : mReportActivity(std::move(reportActivity)), mInterval(intervalSeconds) {}

  void onTick(double now) {
    if (mLastReport && now - *mLastReport < mInterval) return;
    mReportActivity();
    mLastReport = now;
  }

 private:
  std::function<void()> mReportActivity;
  double mInterval;
  std::optional<double> mLastReport;
};

// Resets the X server's screen-saver timer through GLFW's display connection.
void resetX11ScreenSaver();

}  // namespace kit::app::detail
