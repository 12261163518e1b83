/*
 * Uploads a TriMesh into two static GL buffers owned by a shared Obj. The vertex buffer holds the
 * positions followed by normals, colours and texture coordinates as separate blocks, each present
 * only if the mesh has it. The index buffer holds 32-bit indices. The constructor validates the
 * mesh before any buffer is made, packs the blocks into one byte vector and records each block's
 * offset. It then uploads both buffers and restores the previous bindings. enableClientArrays
 * points the fixed-function arrays at those offsets; disableClientArrays undoes it and leaves both
 * buffer bindings at 0.
 */
#include "kit/gl/VboMesh.h"

#include <limits>
#include <string>

#include "kit/Exception.h"

namespace kit::gl {

// One static vertex buffer holding each attribute as a block after the
// positions, and one static index buffer.
struct VboMesh::Obj {
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  std::size_t numVertices = 0;
  std::size_t numIndices = 0;
  // Marks an attribute that was not uploaded; a real byte offset cannot reach this value.
  static constexpr std::size_t kAbsent = ~std::size_t(0);
  std::size_t normalsOffset = kAbsent;
  std::size_t colorsOffset = kAbsent;
  // 4 when RGBA colours were uploaded, 3 for RGB, and 0 with no colours.
  GLint colorComponents = 0;
  std::size_t texCoordsOffset = kAbsent;

  Obj() {
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
  }
  ~Obj() {
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
  }
  Obj(const Obj&) = delete;
  Obj& operator=(const Obj&) = delete;
};

namespace {

// An empty attribute is allowed and means absent; 100 normals for 120 positions throws.
template <typename T>
void checkAttributeLength(const std::vector<T>& attribute, std::size_t numVertices, const char* name) {
  if (!attribute.empty() && attribute.size() != numVertices) {
    throw Exception(std::string("gl::VboMesh: the mesh has ") + std::to_string(attribute.size()) + " " + name +
                    " for " + std::to_string(numVertices) + " positions");
  }
}

void validate(const TriMesh& mesh) {
  const std::size_t numVertices = mesh.getNumVertices();
  checkAttributeLength(mesh.getNormals(), numVertices, "normals");
  checkAttributeLength(mesh.getColorsRgb(), numVertices, "RGB colours");
  checkAttributeLength(mesh.getColorsRgba(), numVertices, "RGBA colours");
  checkAttributeLength(mesh.getTexCoords(), numVertices, "texture coordinates");
  const std::vector<std::uint32_t>& indices = mesh.getIndices();
  // The index count is later handed to a draw as GLsizei, so larger counts are refused here.
  if (indices.size() > std::size_t(std::numeric_limits<GLsizei>::max())) {
    throw Exception("gl::VboMesh: " + std::to_string(indices.size()) + " indices are more than one draw can take");
  }
  // Every index must name an existing vertex: in a 120-vertex mesh index 120 fails, and the error
  // gives its position in the array.
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= numVertices) {
      throw Exception("gl::VboMesh: index " + std::to_string(i) + " names vertex " + std::to_string(indices[i]) +
                      " of a mesh with " + std::to_string(numVertices) + " vertices");
    }
  }
}

// Appends an attribute block to the upload and returns its byte offset.
template <typename T>
std::size_t appendBlock(std::vector<unsigned char>& bytes, const std::vector<T>& block) {
  // The offset is the size before inserting. For example, 100 positions take 1200 bytes, so the
  // normals block starts at offset 1200.
  const std::size_t offset = bytes.size();
  const auto* begin = reinterpret_cast<const unsigned char*>(block.data());
  bytes.insert(bytes.end(), begin, begin + block.size() * sizeof(T));
  return offset;
}

// With a buffer bound, GL reads the pointer argument as a byte offset into that buffer.
const void* bufferOffset(std::size_t offset) { return reinterpret_cast<const void*>(offset); }

}  // namespace

static_assert(sizeof(Vec3f) == 3 * sizeof(float) && sizeof(Vec2f) == 2 * sizeof(float) &&
                  sizeof(Color) == 3 * sizeof(float) && sizeof(ColorA) == 4 * sizeof(float),
              "the mesh's attribute arrays are uploaded as tightly packed floats");

// The Layout argument is not read; the layout is always the packed blocks built below.
VboMesh::VboMesh(const TriMesh& mesh, Layout) {
  validate(mesh);
  auto obj = std::make_shared<Obj>();
  obj->numVertices = mesh.getNumVertices();
  obj->numIndices = mesh.getNumIndices();

  std::vector<unsigned char> bytes;
  appendBlock(bytes, mesh.getVertices());
  if (mesh.hasNormals()) obj->normalsOffset = appendBlock(bytes, mesh.getNormals());
  // When a mesh has both, only the RGBA colours are uploaded.
  if (mesh.hasColorsRgba()) {
    obj->colorsOffset = appendBlock(bytes, mesh.getColorsRgba());
    obj->colorComponents = 4;
  } else if (mesh.hasColorsRgb()) {
    obj->colorsOffset = appendBlock(bytes, mesh.getColorsRgb());
    obj->colorComponents = 3;
  }
  if (mesh.hasTexCoords()) obj->texCoordsOffset = appendBlock(bytes, mesh.getTexCoords());

  // The element binding belongs to the vertex array object, so both bindings
  // are put back as found.
  GLint previousArray = 0, previousElements = 0;
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &previousArray);
  glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &previousElements);
  glBindBuffer(GL_ARRAY_BUFFER, obj->vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes.size()), bytes.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, obj->indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(obj->numIndices * sizeof(std::uint32_t)), mesh.getIndices().data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, GLuint(previousArray));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, GLuint(previousElements));
  mObj = std::move(obj);
}

const VboMesh::Obj& VboMesh::obj() const {
  if (!mObj) throw Exception("gl::VboMesh: the handle is empty");
  return *mObj;
}

void VboMesh::enableClientArrays() const {
  const Obj& o = obj();
  glBindBuffer(GL_ARRAY_BUFFER, o.vertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, o.indexBuffer);
  glEnableClientState(GL_VERTEX_ARRAY);
  // Stride 0 works because each block is tightly packed, which the static_assert above checks.
  glVertexPointer(3, GL_FLOAT, 0, bufferOffset(0));
  if (o.normalsOffset != Obj::kAbsent) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, 0, bufferOffset(o.normalsOffset));
  }
  if (o.colorsOffset != Obj::kAbsent) {
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(o.colorComponents, GL_FLOAT, 0, bufferOffset(o.colorsOffset));
  }
  if (o.texCoordsOffset != Obj::kAbsent) {
    // Texture coordinates always go to client unit 0.
    glClientActiveTexture(GL_TEXTURE0);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, bufferOffset(o.texCoordsOffset));
  }
}

// Must mirror enableClientArrays. Both buffer bindings are set to 0 rather than restored.
void VboMesh::disableClientArrays() const {
  const Obj& o = obj();
  glDisableClientState(GL_VERTEX_ARRAY);
  if (o.normalsOffset != Obj::kAbsent) glDisableClientState(GL_NORMAL_ARRAY);
  if (o.colorsOffset != Obj::kAbsent) glDisableClientState(GL_COLOR_ARRAY);
  if (o.texCoordsOffset != Obj::kAbsent) {
    glClientActiveTexture(GL_TEXTURE0);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

std::size_t VboMesh::getNumVertices() const { return obj().numVertices; }
std::size_t VboMesh::getNumIndices() const { return obj().numIndices; }
bool VboMesh::hasNormals() const { return obj().normalsOffset != Obj::kAbsent; }
bool VboMesh::hasColors() const { return obj().colorsOffset != Obj::kAbsent; }
bool VboMesh::hasTexCoords() const { return obj().texCoordsOffset != Obj::kAbsent; }

}  // namespace kit::gl
