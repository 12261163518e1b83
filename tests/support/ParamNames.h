#pragma once
// Parts of parameterised test names. gtest takes only letters, digits and
// underscores, and ctest -R needs a name that stays from build to build.

#include <algorithm>
#include <climits>
#include <sstream>
#include <string>

#include "kit/Vector.h"

namespace testing_support {

// 3 -> "3", -1 -> "minus1", INT_MIN -> "intMin" (it has no positive twin).
inline std::string numberName(int n) {
  if (n == INT_MIN) return "intMin";
  return n < 0 ? "minus" + std::to_string(-n) : std::to_string(n);
}

// 0.25f -> "0_25", -0.5f -> "minus0_5", 2.0f -> "2".
inline std::string numberName(float f) {
  std::ostringstream text;
  text << (f < 0.0f ? -f : f);
  std::string name = text.str();
  std::replace(name.begin(), name.end(), '.', '_');
  return (f < 0.0f ? "minus" : "") + name;
}

// {3, 4} -> "3x4", {-1, 3} -> "minus1x3".
inline std::string sizeName(const kit::Vec2i& s) { return numberName(s.x) + "x" + numberName(s.y); }

// {2, 3, 4} -> "2x3x4".
inline std::string sizeName(const kit::Vec3i& s) {
  return numberName(s.x) + "x" + numberName(s.y) + "x" + numberName(s.z);
}

}  // namespace testing_support
