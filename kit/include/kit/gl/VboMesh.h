#pragma once
// A triangle mesh in static GPU buffers, held by value: copies share the
// buffers. Drawn with gl::draw (kit/gl/Draw.h).

#include <epoxy/gl.h>

#include <cstddef>
#include <memory>

#include "kit/TriMesh.h"

namespace kit::gl {

class VboMesh {
 public:
  // The one layout offered: positions and indices, plus whichever normals,
  // colours (RGBA in preference to RGB) and texture coordinates (unit 0) the
  // mesh has, all in static buffers drawn as triangles.
  struct Layout {};

  VboMesh() = default;
  // Uploads the mesh. Throws kit::Exception, uploading nothing, when an index
  // names a missing vertex or an attribute array's length differs from the
  // number of positions: either would let the GPU read past the buffers.
  VboMesh(const TriMesh& mesh, Layout layout = Layout());

  std::size_t getNumVertices() const;
  std::size_t getNumIndices() const;
  bool hasNormals() const;
  bool hasColors() const;
  bool hasTexCoords() const;

  // Bind the buffers and enable and point the client arrays the mesh has;
  // then undo all of it. gl::draw brackets its indexed draw with these.
  void enableClientArrays() const;
  void disableClientArrays() const;

  explicit operator bool() const { return mObj != nullptr; }

 private:
  struct Obj;
  const Obj& obj() const;
  std::shared_ptr<Obj> mObj;
};

}  // namespace kit::gl
