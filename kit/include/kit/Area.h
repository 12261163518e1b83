#pragma once

#include "kit/Vector.h"

namespace kit {

// An integer rectangle from (x1, y1) inclusive to (x2, y2) exclusive.
struct Area {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  constexpr Area() = default;
  constexpr Area(int x1_, int y1_, int x2_, int y2_) : x1(x1_), y1(y1_), x2(x2_), y2(y2_) {}
  constexpr Area(const Vec2i& ul, const Vec2i& lr) : x1(ul.x), y1(ul.y), x2(lr.x), y2(lr.y) {}

  constexpr int getWidth() const { return x2 - x1; }
  constexpr int getHeight() const { return y2 - y1; }
  constexpr Vec2i getSize() const { return Vec2i(getWidth(), getHeight()); }
  constexpr bool operator==(const Area&) const = default;
};

}  // namespace kit
