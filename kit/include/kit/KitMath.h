#pragma once
// Scalar math in the precision of its type. The float forms call the C
// library's single-precision functions directly, so results are the same
// bits on every call site.

#include <cmath>

namespace kit {

template <typename T>
struct math;

template <>
struct math<float> {
  static float sin(float a) { return ::sinf(a); }
  static float cos(float a) { return ::cosf(a); }
  static float asin(float a) { return ::asinf(a); }
  static float acos(float a) { return ::acosf(a); }
  static float atan2(float y, float x) { return ::atan2f(y, x); }
  static float sqrt(float a) { return ::sqrtf(a); }
  static float abs(float a) { return ::fabsf(a); }
  static float max(float a, float b) { return a > b ? a : b; }
  static float min(float a, float b) { return a < b ? a : b; }
};

template <>
struct math<double> {
  static double sin(double a) { return std::sin(a); }
  static double cos(double a) { return std::cos(a); }
  static double asin(double a) { return std::asin(a); }
  static double acos(double a) { return std::acos(a); }
  static double atan2(double y, double x) { return std::atan2(y, x); }
  static double sqrt(double a) { return std::sqrt(a); }
  static double abs(double a) { return std::fabs(a); }
  static double max(double a, double b) { return a > b ? a : b; }
  static double min(double a, double b) { return a < b ? a : b; }
};

// a + (b - a) * t
template <typename T, typename L = T>
constexpr T lerp(const T& a, const T& b, L t) {
  return a + (b - a) * t;
}

inline constexpr float kPiF = 3.14159265358979323846f;      // 3.1415927f
inline constexpr float kTwoPiF = 6.28318530717958647692f;   // 6.2831855f
inline constexpr float kHalfPiF = 1.57079632679489661923f;  // 1.5707964f

}  // namespace kit
