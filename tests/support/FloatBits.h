/*
 * Compares floats, Vec2f and Vec3f by their 32-bit patterns, so +0 and -0 differ and two NaNs
 * match only with the same bits. A failure names the actual and the expected values. The PrintTo
 * overloads let gtest print kit vectors in its own EQ failures.
 */
#pragma once
// Bit-exact comparison of floats and float vectors, signed zeros included.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>

#include "kit/Vector.h"

namespace testing_support {

// Reinterprets the float's bits unchanged, e.g. 0.0f gives 0 and -0.0f gives 0x80000000.
inline std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

inline ::testing::AssertionResult sameBits(float actual, float expected) {
  if (bits(actual) == bits(expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hexfloat << actual << " (0x" << std::hex << bits(actual) << ") is not "
                                       << expected << " (0x" << bits(expected) << ")";
}

// Both components must match to the bit, and a failure prints both whole vectors.
inline ::testing::AssertionResult sameBits(const kit::Vec2f& a, const kit::Vec2f& e) {
  if (bits(a.x) == bits(e.x) && bits(a.y) == bits(e.y)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hexfloat << "(" << a.x << ", " << a.y << ") is not (" << e.x << ", "
                                       << e.y << ")";
}

inline ::testing::AssertionResult sameBits(const kit::Vec3f& a, const kit::Vec3f& e) {
  if (bits(a.x) == bits(e.x) && bits(a.y) == bits(e.y) && bits(a.z) == bits(e.z)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hexfloat << "(" << a.x << ", " << a.y << ", " << a.z << ") is not ("
                                       << e.x << ", " << e.y << ", " << e.z << ")";
}

}  // namespace testing_support

namespace kit {
// Readable failure messages for vectors.
template <typename T>
void PrintTo(const Vec2<T>& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ")";
}
// gtest finds these PrintTo overloads by argument-dependent lookup in namespace kit.
template <typename T>
void PrintTo(const Vec3<T>& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace kit
