/*
 * Empties the vertex, normal, both colour, texture-coordinate and index arrays.
 */
#include "kit/TriMesh.h"

namespace kit {

void TriMesh::clear() {
  mVertices.clear();
  mNormals.clear();
  mColorsRgb.clear();
  mColorsRgba.clear();
  mTexCoords.clear();
  mIndices.clear();
}

}  // namespace kit
