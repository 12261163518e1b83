#pragma once
// A 4 x 4 matrix stored column by column, as OpenGL expects it. Products are
// formed entry by entry with the four terms summed first to fourth, each
// product and partial sum rounded to T; the cube builder's placement of its
// faces depends on exactly that.

#include <array>

#include "kit/KitMath.h"
#include "kit/Vector.h"

namespace kit {

template <typename T>
class Matrix44 {
 public:
  Matrix44() { setToIdentity(); }

  static Matrix44 identity() { return Matrix44(); }

  // Entry in row r, column c.
  T& at(int r, int c) { return m[c * 4 + r]; }
  const T& at(int r, int c) const { return m[c * 4 + r]; }
  const T* data() const { return m.data(); }

  void setToIdentity() {
    m.fill(T(0));
    m[0] = m[5] = m[10] = m[15] = T(1);
  }

  Matrix44 operator*(const Matrix44& b) const {
    Matrix44 r;
    for (int c = 0; c < 4; ++c) {
      for (int row = 0; row < 4; ++row) {
        T sum = at(row, 0) * b.at(0, c);
        sum = sum + at(row, 1) * b.at(1, c);
        sum = sum + at(row, 2) * b.at(2, c);
        sum = sum + at(row, 3) * b.at(3, c);
        r.at(row, c) = sum;
      }
    }
    return r;
  }
  Matrix44& operator*=(const Matrix44& b) { return *this = *this * b; }

  // this = this * T(v)
  void translate(const Vec3<T>& v) {
    Matrix44 t;
    t.at(0, 3) = v.x;
    t.at(1, 3) = v.y;
    t.at(2, 3) = v.z;
    *this *= t;
  }

  // this = this * Rz(ez) * Ry(ey) * Rx(ex), right-handed, angles in radians.
  void rotate(const Vec3<T>& euler) {
    const T sx = math<T>::sin(euler.x), cx = math<T>::cos(euler.x);
    const T sy = math<T>::sin(euler.y), cy = math<T>::cos(euler.y);
    const T sz = math<T>::sin(euler.z), cz = math<T>::cos(euler.z);
    Matrix44 r;
    r.at(0, 0) = cz * cy;
    r.at(1, 0) = sz * cy;
    r.at(2, 0) = -sy;
    r.at(0, 1) = cz * sy * sx - sz * cx;
    r.at(1, 1) = cz * cx + sz * sy * sx;
    r.at(2, 1) = cy * sx;
    r.at(0, 2) = sz * sx + cz * sy * cx;
    r.at(1, 2) = sz * sy * cx - cz * sx;
    r.at(2, 2) = cy * cx;
    *this *= r;
  }

  // this * (p, 1), divided by its fourth component.
  Vec3<T> transformPoint(const Vec3<T>& p) const {
    T out[4];
    for (int row = 0; row < 4; ++row) {
      T sum = at(row, 0) * p.x;
      sum = sum + at(row, 1) * p.y;
      sum = sum + at(row, 2) * p.z;
      sum = sum + at(row, 3) * T(1);
      out[row] = sum;
    }
    return Vec3<T>(out[0] / out[3], out[1] / out[3], out[2] / out[3]);
  }

 private:
  std::array<T, 16> m{};
};

using Matrix44f = Matrix44<float>;

}  // namespace kit
