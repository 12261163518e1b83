#pragma once
// Small fixed-size vectors. Every operation is written out in the exact order
// of its single-precision arithmetic: the mesh builders are specified to the
// last bit, so nothing here may be reassociated or fused.

#include <cmath>

namespace kit {

template <typename T>
struct Vec2 {
  T x{}, y{};

  constexpr Vec2() = default;
  constexpr Vec2(T x_, T y_) : x(x_), y(y_) {}
  template <typename U>
  constexpr explicit Vec2(const Vec2<U>& o) : x(static_cast<T>(o.x)), y(static_cast<T>(o.y)) {}

  static constexpr Vec2 zero() { return Vec2(T(0), T(0)); }
  static constexpr Vec2 one() { return Vec2(T(1), T(1)); }

  constexpr Vec2 operator+(const Vec2& o) const { return Vec2(x + o.x, y + o.y); }
  constexpr Vec2 operator-(const Vec2& o) const { return Vec2(x - o.x, y - o.y); }
  constexpr Vec2 operator*(T s) const { return Vec2(x * s, y * s); }
  constexpr Vec2 operator/(T s) const { return Vec2(x / s, y / s); }
  // Component by component.
  constexpr Vec2 operator*(const Vec2& o) const { return Vec2(x * o.x, y * o.y); }
  constexpr Vec2 operator/(const Vec2& o) const { return Vec2(x / o.x, y / o.y); }
  constexpr Vec2 operator-() const { return Vec2(-x, -y); }
  constexpr Vec2& operator+=(const Vec2& o) { return *this = *this + o; }
  constexpr Vec2& operator-=(const Vec2& o) { return *this = *this - o; }
  constexpr Vec2& operator*=(T s) { return *this = *this * s; }
  constexpr bool operator==(const Vec2&) const = default;

  constexpr T dot(const Vec2& o) const { return x * o.x + y * o.y; }
  T length() const { return std::sqrt(x * x + y * y); }
  // this + (b - this) * t, per component.
  constexpr Vec2 lerp(T t, const Vec2& b) const { return Vec2(x + (b.x - x) * t, y + (b.y - y) * t); }
};

template <typename T>
struct Vec3 {
  T x{}, y{}, z{};

  constexpr Vec3() = default;
  constexpr Vec3(T x_, T y_, T z_) : x(x_), y(y_), z(z_) {}
  template <typename U>
  constexpr explicit Vec3(const Vec3<U>& o) : x(static_cast<T>(o.x)), y(static_cast<T>(o.y)), z(static_cast<T>(o.z)) {}

  static constexpr Vec3 zero() { return Vec3(T(0), T(0), T(0)); }
  static constexpr Vec3 one() { return Vec3(T(1), T(1), T(1)); }

  constexpr Vec3 operator+(const Vec3& o) const { return Vec3(x + o.x, y + o.y, z + o.z); }
  constexpr Vec3 operator-(const Vec3& o) const { return Vec3(x - o.x, y - o.y, z - o.z); }
  constexpr Vec3 operator*(T s) const { return Vec3(x * s, y * s, z * s); }
  constexpr Vec3 operator/(T s) const { return Vec3(x / s, y / s, z / s); }
  constexpr Vec3 operator-() const { return Vec3(-x, -y, -z); }
  constexpr Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
  constexpr Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
  constexpr Vec3& operator*=(T s) { return *this = *this * s; }
  constexpr bool operator==(const Vec3&) const = default;

  constexpr Vec2<T> xy() const { return Vec2<T>(x, y); }
  constexpr T dot(const Vec3& o) const { return (x * o.x + y * o.y) + z * o.z; }
  constexpr Vec3 cross(const Vec3& o) const { return Vec3(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x); }
  T lengthSquared() const { return (x * x + y * y) + z * z; }
  // sqrt((x*x + y*y) + z*z): the builders' normals depend on this grouping.
  T length() const { return std::sqrt(lengthSquared()); }
  // Multiplies by the reciprocal rather than dividing three times; a zero
  // vector gives NaN components, which callers are expected to avoid.
  Vec3 normalized() const {
    const T s = T(1) / length();
    return Vec3(x * s, y * s, z * s);
  }
  constexpr Vec3 lerp(T t, const Vec3& b) const {
    return Vec3(x + (b.x - x) * t, y + (b.y - y) * t, z + (b.z - z) * t);
  }
};

using Vec2i = Vec2<int>;
using Vec2f = Vec2<float>;
using Vec3i = Vec3<int>;
using Vec3f = Vec3<float>;

}  // namespace kit
