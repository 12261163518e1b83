#pragma once
// A GLSL program held by value: copies share one program object.

#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "kit/Exception.h"
#include "kit/Vector.h"
#include "kit/image/DataSource.h"

namespace kit::gl {

// A stage failed to compile. The text is "VERTEX: " or "FRAGMENT: " followed
// by the compiler's log cut to kMaxLogLength characters.
class GlslProgCompileExc : public Exception {
 public:
  static constexpr std::size_t kMaxLogLength = 15000;
  GlslProgCompileExc(const std::string& log, GLenum shaderType);
};

class GlslProg {
 public:
  GlslProg() = default;
  // Compiles the vertex stage, then the fragment stage (each only if given),
  // attaches them and links. A stage that fails throws GlslProgCompileExc at
  // once and the later stage is not read. A source that cannot be read throws
  // StreamExc. The link status is not checked. There is no geometry stage: a
  // geometry source throws kit::Exception before anything is compiled, and
  // geomIn, geomOut and maxVerts are accepted and have no effect.
  GlslProg(const DataSourceRef& vertex, const DataSourceRef& fragment = {}, const DataSourceRef& geometry = {},
           GLint geomIn = GL_POINTS, GLint geomOut = GL_TRIANGLES, GLint maxVerts = 0);

  void bind() const;
  static void unbind();

  // Set a uniform of the program in use, which should be this one. The
  // location of each name is looked up once per program and kept; a name the
  // linked program has no active uniform for is ignored without a word.
  void uniform(const std::string& name, int value) const;
  void uniform(const std::string& name, float value) const;
  void uniform(const std::string& name, const Vec2f& value) const;

  // -1 for a name the program has no active uniform for.
  GLint getUniformLocation(const std::string& name) const;
  // 0 for an empty handle.
  GLuint getHandle() const;

  explicit operator bool() const { return mObj != nullptr; }

 private:
  struct Obj;
  Obj& obj() const;
  std::shared_ptr<Obj> mObj;
};

}  // namespace kit::gl
