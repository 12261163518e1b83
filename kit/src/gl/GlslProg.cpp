/*
 * Compiles vertex and fragment sources into a linked program held in a shared Obj, and sets
 * uniforms through a per-program cache of locations. The constructor compiles and attaches each
 * stage it is given, links, and stores the Obj only once linking succeeds. A compile or link
 * failure throws with the driver's log, cut to kMaxLogLength and prefixed with the stage.
 */
#include "kit/gl/GlslProg.h"

#include <string>
#include <unordered_map>

namespace kit::gl {

struct GlslProg::Obj {
  GLuint id = 0;
  // Looked-up locations, -1 included, so each name costs one query per program.
  std::unordered_map<std::string, GLint> uniformLocations;

  // The program name is created with the Obj and deleted with it; copying is forbidden so that
  // deletion happens once.
  Obj() : id(glCreateProgram()) {}
  ~Obj() { glDeleteProgram(id); }
  Obj(const Obj&) = delete;
  Obj& operator=(const Obj&) = delete;
};

namespace {

const char* stagePrefix(GLenum shaderType) {
  switch (shaderType) {
    case GL_VERTEX_SHADER:
      return "VERTEX: ";
    case GL_FRAGMENT_SHADER:
      return "FRAGMENT: ";
    default:
      return "UNKNOWN: ";
  }
}

// The info log of a shader or a program, by the matching pair of queries.
template <typename GetIv, typename GetLog>
std::string infoLog(GLuint object, GetIv getIv, GetLog getLog) {
  // GL_INFO_LOG_LENGTH counts the terminating null; resizing to the characters actually written
  // drops it from the string.
  GLint length = 0;
  getIv(object, GL_INFO_LOG_LENGTH, &length);
  if (length <= 0) return {};
  std::string log(std::size_t(length), '\0');
  GLsizei written = 0;
  getLog(object, length, &written, log.data());
  log.resize(std::size_t(written));
  return log;
}

// Compiles one stage and attaches it; the program keeps the shader alive.
void attachStage(GLuint program, const DataSourceRef& source, GLenum shaderType) {
  const std::string text = source->readText(GlslProg::kMaxSourceBytes);
  const GLuint shader = glCreateShader(shaderType);
  const GLchar* sources[] = {text.c_str()};
  // Passing an explicit length makes GL read exactly text.size() characters, without relying on a
  // terminating null.
  const GLint lengths[] = {GLint(text.size())};
  glShaderSource(shader, 1, sources, lengths);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) {
    const std::string log = infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    // Deleted before throwing, since no program holds it yet.
    glDeleteShader(shader);
    throw GlslProgCompileExc(log, shaderType);
  }
  glAttachShader(program, shader);
  // Deleting here only flags the shader; GL frees it once it is detached, here when the program
  // itself is deleted.
  glDeleteShader(shader);
}

void requireLinked(GLuint program) {
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) throw GlslProgLinkExc(infoLog(program, glGetProgramiv, glGetProgramInfoLog));
}

}  // namespace

GlslProgCompileExc::GlslProgCompileExc(const std::string& log, GLenum shaderType)
    : GlslProgCompileExc(stagePrefix(shaderType), log) {}

// Only the first kMaxLogLength characters of the log are kept; a shorter log is kept whole.
GlslProgCompileExc::GlslProgCompileExc(const char* prefix, const std::string& log)
    : Exception(prefix + log.substr(0, kMaxLogLength)) {}

// The link exception is built on the compile exception, so a catch of GlslProgCompileExc also
// catches link failures, marked "LINK: ".
GlslProgLinkExc::GlslProgLinkExc(const std::string& log) : GlslProgCompileExc("LINK: ", log) {}

GlslProg::GlslProg(const DataSourceRef& vertex, const DataSourceRef& fragment, const DataSourceRef& geometry,
                   GLint /*geomIn*/, GLint /*geomOut*/, GLint /*maxVerts*/) {
  // Rejected before any GL object is made.
  if (geometry) throw Exception("gl::GlslProg: geometry stages are not supported");
  auto obj = std::make_shared<Obj>();
  if (vertex) attachStage(obj->id, vertex, GL_VERTEX_SHADER);
  if (fragment) attachStage(obj->id, fragment, GL_FRAGMENT_SHADER);
  glLinkProgram(obj->id);
  requireLinked(obj->id);
  // A throw from attachStage or requireLinked leaves mObj unset, and the local Obj then deletes
  // the program.
  mObj = std::move(obj);
}

GlslProg::Obj& GlslProg::obj() const {
  if (!mObj) throw Exception("gl::GlslProg: the handle is empty");
  return *mObj;
}

void GlslProg::bind() const { glUseProgram(obj().id); }

void GlslProg::unbind() { glUseProgram(0); }

GLint GlslProg::getUniformLocation(const std::string& name) const {
  Obj& o = obj();
  const auto found = o.uniformLocations.find(name);
  if (found != o.uniformLocations.end()) return found->second;
  const GLint location = glGetUniformLocation(o.id, name.c_str());
  // The -1 of an unknown name is cached too, so a later miss costs no query.
  o.uniformLocations.emplace(name, location);
  return location;
}

// GL ignores location -1 without an error, which is what an unknown name needs.
void GlslProg::uniform(const std::string& name, int value) const { glUniform1i(getUniformLocation(name), value); }

void GlslProg::uniform(const std::string& name, float value) const { glUniform1f(getUniformLocation(name), value); }

void GlslProg::uniform(const std::string& name, const Vec2f& value) const {
  glUniform2f(getUniformLocation(name), value.x, value.y);
}

// Returns 0 for an empty handle rather than throwing as obj() would.
GLuint GlslProg::getHandle() const { return mObj ? mObj->id : 0; }

}  // namespace kit::gl
