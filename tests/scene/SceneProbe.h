#pragma once
// Test access to Thalune's state and programs, and GL read-backs of textures
// and uniforms. The benchmarks use it too.

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kit/Vector.h"
#include "kit/app/Event.h"
#include "kit/gl/GlslProg.h"
#include "kit/gl/Texture.h"
#include "kit/image/DataSource.h"
#include "thalune_ovrantApp.h"

// A set of the scene's four programs.
struct ScenePrograms {
  kit::gl::GlslProg drop;
  kit::gl::GlslProg ripple;
  kit::gl::GlslProg refraction;
  kit::gl::GlslProg glow;
};

// Thalune with its members and passes opened up; it behaves exactly alike,
// with whichever programs it is given after setup.
class SceneProbe : public Thalune {
 public:
  ScenePrograms programs() const { return {mDropShader, mRippleShader, mRefractionShader, mGlowShader}; }
  void usePrograms(const ScenePrograms& programs) {
    mDropShader = programs.drop;
    mRippleShader = programs.ripple;
    mRefractionShader = programs.refraction;
    mGlowShader = programs.glow;
  }
  // The stages that have no plain form of their own: a folder of programs
  // holds every other stage, and these come from the shipped resources.
  static constexpr std::array<std::string_view, 2> kShippedStages = {"thalune_vert.glsl", "glow_frag.glsl"};

  // The programs built from the sources in `folder`, under the names the
  // application loads, with the stages above from the shipped resources. A
  // missing folder or source throws, naming it: a stand-in would compare the
  // shipped programs with themselves.
  ScenePrograms programsIn(const std::filesystem::path& folder) {
    if (!std::filesystem::is_directory(folder)) {
      throw std::runtime_error("no folder of programs at \"" + folder.string() + "\"");
    }
    const auto source = [&](std::string_view name) {
      if (std::ranges::find(kShippedStages, name) != kShippedStages.end()) return loadResource(std::string(name));
      const std::filesystem::path path = folder / name;
      if (!std::filesystem::is_regular_file(path)) {
        throw std::runtime_error("the folder of programs lacks \"" + path.string() + "\"");
      }
      return kit::DataSource::fromFile(path);
    };
    const auto program = [&](std::string_view fragment) {
      return kit::gl::GlslProg(source("thalune_vert.glsl"), source(fragment));
    };
    return {program("drop_frag.glsl"), program("ripple_frag.glsl"), program("refraction_frag.glsl"),
            program("glow_frag.glsl")};
  }

  using Thalune::mDropShader;
  using Thalune::mFbos;
  using Thalune::mFinalFbo;
  using Thalune::mGlowFbo;
  using Thalune::mGlowShader;
  using Thalune::mMouseDown;
  using Thalune::mMousePos;
  using Thalune::mPingPong;
  using Thalune::mRefractionShader;
  using Thalune::mRippleShader;
  using Thalune::mRotation;
  using Thalune::mShowBuffer;
  using Thalune::mTexture;

  using Thalune::dropPass;
  using Thalune::glowPass;
  using Thalune::refractionPass;
  using Thalune::ripplePass;
  using Thalune::setUpFBOs;
};

struct TextureInfo {
  GLint width = 0;
  GLint height = 0;
  GLint internalFormat = 0;
};

inline TextureInfo textureInfo(const kit::gl::Texture& texture) {
  TextureInfo info;
  glBindTexture(GL_TEXTURE_2D, texture.getId());
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &info.width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &info.height);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &info.internalFormat);
  glBindTexture(GL_TEXTURE_2D, 0);
  return info;
}

// RGBA floats, rows from the bottom as GL stores them.
inline std::vector<float> readTexels(const kit::gl::Texture& texture) {
  const TextureInfo info = textureInfo(texture);
  std::vector<float> texels(static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height) * 4u);
  glBindTexture(GL_TEXTURE_2D, texture.getId());
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, texels.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  return texels;
}

// Writes RGBA floats over the whole texture, rows from the bottom.
inline void writeTexels(const kit::gl::Texture& texture, const std::vector<float>& texels) {
  const TextureInfo info = textureInfo(texture);
  if (texels.size() != static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height) * 4u) {
    throw std::invalid_argument("texels for a texture of another size");
  }
  glBindTexture(GL_TEXTURE_2D, texture.getId());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, info.width, info.height, GL_RGBA, GL_FLOAT, texels.data());
  glBindTexture(GL_TEXTURE_2D, 0);
}

inline GLint uniformInt(GLuint program, const char* name) {
  GLint value = -1;
  glGetUniformiv(program, glGetUniformLocation(program, name), &value);
  return value;
}

inline float uniformFloat(GLuint program, const char* name) {
  GLfloat value = -1.0f;
  glGetUniformfv(program, glGetUniformLocation(program, name), &value);
  return value;
}

inline kit::Vec2f uniformVec2(GLuint program, const char* name) {
  GLfloat value[2] = {-1.0f, -1.0f};
  glGetUniformfv(program, glGetUniformLocation(program, name), value);
  return kit::Vec2f(value[0], value[1]);
}

inline kit::app::MouseEvent mouseAt(const kit::Vec2i& position) {
  return kit::app::MouseEvent(position, kit::app::MouseEvent::LEFT);
}
