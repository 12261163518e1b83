#include "kit/gl/GlslProg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "GlTest.h"
#include "kit/Exception.h"

using kit::Vec2f;
using kit::gl::GlslProg;
using kit::gl::GlslProgCompileExc;

namespace {

constexpr const char* kPassThroughFragment = "#version 120\nvoid main() { gl_FragColor = vec4(1.0); }\n";
constexpr const char* kBrokenSource = "#version 120\nvoid main() { gl_Position = vec4(undeclaredThing); }\n";

// The log the driver gives the source when compiled directly.
std::string compilerLog(GLenum type, const std::string& source) {
  const GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string log(std::size_t(length), '\0');
  GLsizei written = 0;
  glGetShaderInfoLog(shader, length, &written, log.data());
  log.resize(std::size_t(written));
  glDeleteShader(shader);
  return log;
}

// Fails with one error line per statement, hundreds of lines in all.
std::string sourceWithManyErrors() {
  std::string source = "#version 120\nvoid main() {\n";
  for (int i = 0; i < 600; ++i) source += "  undeclaredVariableNumber" + std::to_string(i) + " = 1.0;\n";
  return source + "  gl_FragColor = vec4(1.0);\n}\n";
}

std::string compileError(const std::function<void()>& build) {
  try {
    build();
  } catch (const GlslProgCompileExc& e) {
    return e.what();
  }
  ADD_FAILURE() << "no GlslProgCompileExc";
  return {};
}

}  // namespace

using GlslProgTest = GlTest;

struct LogCase {
  GLenum stage;
  std::size_t logLength;
  const char* prefix;
};

// The text is the stage's prefix and the first 15000 characters of the log;
// an empty log leaves the prefix alone.
TEST(GlslProgCompileExcText, PrefixAndCut) {
  const LogCase cases[] = {
      {GL_VERTEX_SHADER, 0, "VERTEX: "},         {GL_FRAGMENT_SHADER, 0, "FRAGMENT: "},
      {GL_VERTEX_SHADER, 14999, "VERTEX: "},     {GL_FRAGMENT_SHADER, 15000, "FRAGMENT: "},
      {GL_FRAGMENT_SHADER, 15001, "FRAGMENT: "}, {GL_VERTEX_SHADER, 40000, "VERTEX: "},
  };
  for (const LogCase& c : cases) {
    std::string log;
    for (std::size_t i = 0; i < c.logLength; ++i) log += char('a' + i % 26);
    const std::string kept = log.substr(0, 15000);
    EXPECT_EQ(std::string(GlslProgCompileExc(log, c.stage).what()), c.prefix + kept) << c.logLength;
  }
}

TEST_F(GlslProgTest, FailingVertexStageThrowsBeforeTheFragmentStageIsRead) {
  // The fragment file does not exist: reading it would throw StreamExc.
  const kit::DataSourceRef missingFragment = kit::DataSource::fromFile("/nonexistent/kit_gl_fragment.glsl");
  const std::string text = compileError([&] { GlslProg(sourceFromText(kBrokenSource), missingFragment); });
  const std::string log = compilerLog(GL_VERTEX_SHADER, kBrokenSource);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(text, "VERTEX: " + log);
}

TEST_F(GlslProgTest, FailingFragmentStageThrowsWithItsLog) {
  const std::string text =
      compileError([&] { GlslProg(sourceFromText(kPassThroughVertex), sourceFromText(kBrokenSource)); });
  const std::string log = compilerLog(GL_FRAGMENT_SHADER, kBrokenSource);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(text, "FRAGMENT: " + log);
}

TEST_F(GlslProgTest, LongCompilerLogIsCutTo15000Characters) {
  const std::string source = sourceWithManyErrors();
  const std::string log = compilerLog(GL_FRAGMENT_SHADER, source);
  ASSERT_GT(log.size(), 15000u) << "the driver's log must be long for this test";
  const std::string text = compileError([&] { GlslProg(sourceFromText(kPassThroughVertex), sourceFromText(source)); });
  EXPECT_EQ(text.size(), std::string("FRAGMENT: ").size() + 15000);
  EXPECT_EQ(text, "FRAGMENT: " + log.substr(0, 15000));
}

TEST_F(GlslProgTest, UnreadableSourceThrowsStreamExc) {
  EXPECT_THROW(GlslProg(kit::DataSource::fromFile("/nonexistent/kit_gl_vertex.glsl")), kit::StreamExc);
}

// What the driver's linker says about the two stages, linked directly.
std::string linkerLog(const std::string& vertex, const std::string& fragment) {
  const GLuint program = glCreateProgram();
  for (const auto& [type, source] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
  }
  glLinkProgram(program);
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(std::size_t(std::max(length, 0)), '\0');
  GLsizei written = 0;
  glGetProgramInfoLog(program, length, &written, log.data());
  log.resize(std::size_t(written));
  glDeleteProgram(program);
  return log;
}

struct LinkCase {
  const char* name;
  const char* fragment;
};

class GlslProgLinkTest : public GlTest, public ::testing::WithParamInterface<LinkCase> {};

// Stages that compile but do not link throw the link exception; its text is
// "LINK: " and the linker's log.
TEST_P(GlslProgLinkTest, FailedLinkThrowsWithTheLinkersLog) {
  const std::string fragment = GetParam().fragment;
  std::string text;
  try {
    GlslProg(sourceFromText(kPassThroughVertex), sourceFromText(fragment));
    ADD_FAILURE() << "the program was built";
  } catch (const kit::gl::GlslProgLinkExc& error) {
    text = error.what();
  }
  const std::string log = linkerLog(kPassThroughVertex, fragment);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(text, "LINK: " + log.substr(0, GlslProgCompileExc::kMaxLogLength));
}

INSTANTIATE_TEST_SUITE_P(
    Stages, GlslProgLinkTest,
    ::testing::Values(LinkCase{"noMainInFragment", "#version 120\nvoid notMain() { gl_FragColor = vec4(1.0); }\n"},
                      // Reads a varying that the vertex stage never writes.
                      LinkCase{"unfedVarying",
                               "#version 120\nvarying vec4 vUnfed;\nvoid main() { gl_FragColor = vUnfed; }\n"}),
    [](const ::testing::TestParamInfo<LinkCase>& param) { return param.param.name; });

TEST(GlslProgLinkExcText, LinkPrefixAndTheSameCut) {
  for (const std::size_t length : {std::size_t(0), std::size_t(15000), std::size_t(15001)}) {
    const std::string log(length, 'x');
    const kit::gl::GlslProgLinkExc error(log);
    EXPECT_EQ(std::string(error.what()), "LINK: " + log.substr(0, 15000)) << length;
  }
}

// A shader source is small: a file over the limit is refused before it is
// read, one at the limit is compiled.
TEST_F(GlslProgTest, ASourceOverItsLimitThrowsStreamExc) {
  std::string atLimit = kPassThroughFragment;
  atLimit.resize(GlslProg::kMaxSourceBytes, ' ');
  GLint linked = GL_FALSE;
  const GlslProg program(sourceFromText(kPassThroughVertex), sourceFromText(atLimit));
  glGetProgramiv(program.getHandle(), GL_LINK_STATUS, &linked);
  EXPECT_EQ(linked, GL_TRUE);

  try {
    GlslProg(sourceFromText(kPassThroughVertex), sourceFromText(atLimit + " "));
    ADD_FAILURE() << "a source over the limit was compiled";
  } catch (const kit::StreamExc& error) {
    EXPECT_NE(std::string(error.what()).find("over its limit of 1 MiB"), std::string::npos) << error.what();
  }
}

TEST_F(GlslProgTest, GoodProgramLinksAndBinds) {
  GlslProg program(sourceFromText(kPassThroughVertex), sourceFromText(kPassThroughFragment));
  GLint linked = GL_FALSE;
  glGetProgramiv(program.getHandle(), GL_LINK_STATUS, &linked);
  EXPECT_EQ(linked, GL_TRUE);
  GLint shaders = 0;
  glGetProgramiv(program.getHandle(), GL_ATTACHED_SHADERS, &shaders);
  EXPECT_EQ(shaders, 2);
  program.bind();
  EXPECT_EQ(getInteger(GL_CURRENT_PROGRAM), GLint(program.getHandle()));
  GlslProg::unbind();
  EXPECT_EQ(getInteger(GL_CURRENT_PROGRAM), 0);
}

// The application passes the geometry stage's defaults explicitly; they change
// nothing. A geometry source is refused before any program object exists.
TEST_F(GlslProgTest, GeometryArgumentsWithoutASourceAreAccepted) {
  GlslProg program(sourceFromText(kPassThroughVertex), sourceFromText(kPassThroughFragment), {}, GL_POINTS,
                   GL_TRIANGLES, 0);
  GLint linked = GL_FALSE;
  glGetProgramiv(program.getHandle(), GL_LINK_STATUS, &linked);
  EXPECT_EQ(linked, GL_TRUE);
  // The vertex file does not exist: reading it would throw StreamExc instead.
  const kit::DataSourceRef missingVertex = kit::DataSource::fromFile("/nonexistent/kit_gl_vertex.glsl");
  try {
    GlslProg(missingVertex, sourceFromText(kPassThroughFragment), sourceFromText(kPassThroughFragment));
    ADD_FAILURE() << "a geometry source was accepted";
  } catch (const kit::StreamExc& error) {
    ADD_FAILURE() << "a source was read first: " << error.what();
  } catch (const kit::Exception& error) {
    EXPECT_NE(std::string(error.what()).find("geometry"), std::string::npos) << error.what();
  }
}

namespace {

// Every uniform is read, so each one is active.
constexpr const char* kUniformFragment = R"(#version 120
uniform sampler2D buffer;
uniform vec2 center;
uniform float radius;
uniform float strength;
void main() { gl_FragColor = texture2D(buffer, center) * radius + vec4(strength); }
)";

// Counts the location queries that reach OpenGL by standing in for epoxy's
// entry point for the length of a scope.
class UniformLookupCounter {
 public:
  UniformLookupCounter() {
    glGetUniformLocation(0, "");  // resolves epoxy's entry point before it is replaced
    glGetError();                 // program 0 is an invalid operation
    sReal = epoxy_glGetUniformLocation;
    sCount = 0;
    epoxy_glGetUniformLocation = &counting;
  }
  ~UniformLookupCounter() { epoxy_glGetUniformLocation = sReal; }
  UniformLookupCounter(const UniformLookupCounter&) = delete;
  UniformLookupCounter& operator=(const UniformLookupCounter&) = delete;
  int count() const { return sCount; }

 private:
  static GLint EPOXY_CALLSPEC counting(GLuint program, const GLchar* name) {
    ++sCount;
    return sReal(program, name);
  }
  static inline PFNGLGETUNIFORMLOCATIONPROC sReal = nullptr;
  static inline int sCount = 0;
};

}  // namespace

TEST_F(GlslProgTest, UniformsReachTheProgramInUse) {
  GlslProg program(sourceFromText(kPassThroughVertex), sourceFromText(kUniformFragment));
  program.bind();
  program.uniform("buffer", 3);
  program.uniform("center", Vec2f(0.25f, -7.5f));
  program.uniform("radius", 0.02f);
  program.uniform("strength", 5.0f);
  const GLuint id = program.getHandle();
  GLint unit = -1;
  glGetUniformiv(id, program.getUniformLocation("buffer"), &unit);
  EXPECT_EQ(unit, 3);
  GLfloat center[2] = {};
  glGetUniformfv(id, program.getUniformLocation("center"), center);
  EXPECT_EQ(center[0], 0.25f);
  EXPECT_EQ(center[1], -7.5f);
  GLfloat value = 0;
  glGetUniformfv(id, program.getUniformLocation("radius"), &value);
  EXPECT_EQ(value, 0.02f);
  glGetUniformfv(id, program.getUniformLocation("strength"), &value);
  EXPECT_EQ(value, 5.0f);
  GlslProg::unbind();
}

// A name the program lacks changes nothing and raises nothing, for each kind.
TEST_F(GlslProgTest, UnknownUniformIsSilent) {
  GlslProg program(sourceFromText(kPassThroughVertex), sourceFromText(kUniformFragment));
  program.bind();
  program.uniform("radius", 0.5f);
  EXPECT_NO_THROW(program.uniform("noSuchUniform", 7));
  EXPECT_NO_THROW(program.uniform("noSuchUniform", 1.5f));
  EXPECT_NO_THROW(program.uniform("alsoMissing", Vec2f(1, 2)));
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_EQ(program.getUniformLocation("noSuchUniform"), -1);
  GLfloat radius = 0;
  glGetUniformfv(program.getHandle(), program.getUniformLocation("radius"), &radius);
  EXPECT_EQ(radius, 0.5f);
  GlslProg::unbind();
}

// Each program looks each name up once, unknown names included, and keeps its
// own locations: the same name at another location in a second program gets
// that program's location.
TEST_F(GlslProgTest, UniformLocationsAreLookedUpOncePerProgram) {
  GlslProg first(sourceFromText(kPassThroughVertex), sourceFromText(kUniformFragment));
  GlslProg second(sourceFromText(kPassThroughVertex),
                  sourceFromText("#version 120\nuniform float strength;\n"
                                 "void main() { gl_FragColor = vec4(strength); }\n"));
  ASSERT_NE(glGetUniformLocation(first.getHandle(), "strength"), glGetUniformLocation(second.getHandle(), "strength"))
      << "the test needs the name at different locations";

  UniformLookupCounter counter;
  for (int frame = 0; frame < 3; ++frame) {
    first.bind();
    first.uniform("strength", 1.0f + float(frame));
    first.uniform("radius", 0.25f);
    first.uniform("missing", 1);
    second.bind();
    second.uniform("strength", 10.0f + float(frame));
    second.uniform("missing", 1);
  }
  GlslProg::unbind();
  EXPECT_EQ(counter.count(), 5) << "three names in the first program, two in the second";

  GLfloat value = 0;
  glGetUniformfv(first.getHandle(), first.getUniformLocation("strength"), &value);
  EXPECT_EQ(value, 3.0f);
  glGetUniformfv(second.getHandle(), second.getUniformLocation("strength"), &value);
  EXPECT_EQ(value, 12.0f);
}
