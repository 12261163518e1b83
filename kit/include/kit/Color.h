/*
 * RGB and RGBA colour values over any component type, with float aliases; the RGBA form converts
 * to RGB by dropping alpha, and both compare every member, alpha included.
 */
#pragma once

namespace kit {

template <typename T>
struct ColorT {
  T r{}, g{}, b{};
  constexpr ColorT() = default;
  constexpr ColorT(T r_, T g_, T b_) : r(r_), g(g_), b(b_) {}
  static constexpr ColorT white() { return ColorT(1, 1, 1); }
  static constexpr ColorT black() { return ColorT(0, 0, 0); }
  constexpr bool operator==(const ColorT&) const = default;
};

template <typename T>
struct ColorAT {
  // Alpha defaults to 1 here and in the constructor, so a colour built from three components is
  // opaque.
  T r{}, g{}, b{}, a{1};
  constexpr ColorAT() = default;
  constexpr ColorAT(T r_, T g_, T b_, T a_ = T(1)) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr ColorAT white() { return ColorAT(1, 1, 1, 1); }
  static constexpr ColorAT black() { return ColorAT(0, 0, 0, 1); }
  // Drops alpha.
  constexpr operator ColorT<T>() const { return ColorT<T>(r, g, b); }
  constexpr bool operator==(const ColorAT&) const = default;
};

using Color = ColorT<float>;
using ColorA = ColorAT<float>;

}  // namespace kit
