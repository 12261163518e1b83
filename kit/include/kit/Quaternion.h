#pragma once
// Unit quaternions for turning things. w is the scalar part, v the vector part.

#include "kit/KitMath.h"
#include "kit/Vector.h"

namespace kit {

template <typename T>
class Quaternion {
 public:
  T w = T(1);
  Vec3<T> v{};

  Quaternion() = default;
  Quaternion(T w_, T x, T y, T z) : w(w_), v(x, y, z) {}

  // A rotation by Euler angles in radians: first about x, then y, then z.
  Quaternion(T xRot, T yRot, T zRot) {
    const T cx = math<T>::cos(xRot * T(0.5)), sx = math<T>::sin(xRot * T(0.5));
    const T cy = math<T>::cos(yRot * T(0.5)), sy = math<T>::sin(yRot * T(0.5));
    const T cz = math<T>::cos(zRot * T(0.5)), sz = math<T>::sin(zRot * T(0.5));
    // qz * qy * qx
    w = cz * cy * cx + sz * sy * sx;
    v.x = cz * cy * sx - sz * sy * cx;
    v.y = cz * sy * cx + sz * cy * sx;
    v.z = sz * cy * cx - cz * sy * sx;
  }

  static Quaternion identity() { return Quaternion(); }

  // Hamilton product: this * q applies q first, then this.
  Quaternion operator*(const Quaternion& q) const {
    return Quaternion(w * q.w - v.dot(q.v), w * q.v.x + v.x * q.w + (v.y * q.v.z - v.z * q.v.y),
                      w * q.v.y + v.y * q.w + (v.z * q.v.x - v.x * q.v.z),
                      w * q.v.z + v.z * q.w + (v.x * q.v.y - v.y * q.v.x));
  }
  Quaternion& operator*=(const Quaternion& q) { return *this = *this * q; }

  // Angle in radians, in [0, 2 pi]. atan2 stays accurate for small angles,
  // where acos(w) would lose most of its digits.
  T getAngle() const { return T(2) * math<T>::atan2(v.length(), w); }
  // Unit axis; for a rotation too small to have one, +x.
  Vec3<T> getAxis() const {
    const T len = v.length();
    if (!(len > T(0))) return Vec3<T>(T(1), T(0), T(0));
    return v / len;
  }
};

using Quatf = Quaternion<float>;

}  // namespace kit
