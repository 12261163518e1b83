/*
 * Thin wrappers that issue fixed-function OpenGL calls on the current context: viewport and clear,
 * loading a camera's or a window-sized matrix pair, rotation, scaling, depth state, immediate-mode
 * vertices, and drawing a VBO mesh or a texture as a quad at the origin. Each call goes straight
 * to GL without caching state; draw(Texture) is the one that puts back the binding and enable
 * state it changes.
 */
#include "kit/gl/Draw.h"

#include "GlState.h"
#include "kit/KitMath.h"

namespace kit::gl {

void setViewport(const Area& area) { glViewport(area.x1, area.y1, area.getWidth(), area.getHeight()); }

void clear(const ColorA& color, bool clearDepth) {
  glClearColor(color.r, color.g, color.b, color.a);
  if (clearDepth) {
    // A clear honours the depth mask; a depth clear that leaves depth alone is no clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_COLOR_BUFFER_BIT);
  }
}

void setMatrices(const Camera& camera) {
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(camera.getProjectionMatrix().data());
  glMatrixMode(GL_MODELVIEW);
  // Both matrices are loaded whole, and the matrix mode is left at GL_MODELVIEW.
  glLoadMatrixf(camera.getModelViewMatrix().data());
}

void setMatricesWindow(const Vec2i& size, bool originUpperLeft) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (originUpperLeft) {
    // Bottom and top are swapped so y grows downward: for a 640 x 480 window, y = 0 is the top
    // edge and y = 480 the bottom.
    glOrtho(0, size.x, size.y, 0, -1, 1);
  } else {
    glOrtho(0, size.x, 0, size.y, -1, 1);
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

// Below this the quaternion is the identity to single precision.
static constexpr float kSmallestRotation = 4.37114e-05f;

void rotate(const Quatf& rotation) {
  const float angle = rotation.getAngle();
  // The early return leaves the current matrix untouched; otherwise glRotatef takes degrees, so an
  // angle of pi/2 becomes 90.
  if (math<float>::abs(angle) <= kSmallestRotation) return;
  const Vec3f axis = rotation.getAxis();
  glRotatef(angle * (180.0f / kPiF), axis.x, axis.y, axis.z);
}

void scale(const Vec2f& factors) { glScalef(factors.x, factors.y, 1.0f); }

void enableDepthRead(bool enable) {
  if (enable) {
    glEnable(GL_DEPTH_TEST);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
}

void enableDepthWrite(bool enable) { glDepthMask(enable ? GL_TRUE : GL_FALSE); }

void enable(GLenum capability) { glEnable(capability); }
void disable(GLenum capability) { glDisable(capability); }

void begin(GLenum mode) { glBegin(mode); }
void end() { glEnd(); }
void texCoord(const Vec2f& coord) { glTexCoord2f(coord.x, coord.y); }
void vertex(const Vec2f& position) { glVertex2f(position.x, position.y); }

void draw(const VboMesh& mesh) {
  mesh.enableClientArrays();
  // The null pointer is an offset of zero into the bound element array buffer; the indices are
  // read as unsigned ints, three per triangle.
  glDrawElements(GL_TRIANGLES, GLsizei(mesh.getNumIndices()), GL_UNSIGNED_INT, nullptr);
  mesh.disableClientArrays();
}

// Immediate mode: the client arrays, whatever the caller left in them, are
// neither read nor changed.
void draw(const Texture& texture) {
  const GLenum target = texture.getTarget();
  const float w = float(texture.getWidth());
  const float h = float(texture.getHeight());
  // Rectangle textures are addressed in texels, the others from 0 to 1.
  const float u = target == GL_TEXTURE_RECTANGLE ? w : 1.0f;
  const float v = target == GL_TEXTURE_RECTANGLE ? h : 1.0f;

  // Saved before binding, so that the caller's texture on the active unit, and whether the target
  // was enabled, come back afterward.
  const GLint previousTexture = getInteger(textureBindingQuery(target));
  const bool targetWasEnabled = glIsEnabled(target) == GL_TRUE;
  glEnable(target);
  glBindTexture(target, texture.getId());
  // The strip order (0,0), (w,0), (0,h), (w,h) makes two triangles that cover the quad from the
  // origin; e.g. a 256 x 128 rectangle texture reaches texel (256, 128) at the far corner, a 2D
  // one (1, 1).
  glBegin(GL_TRIANGLE_STRIP);
  glTexCoord2f(0, 0);
  glVertex2f(0, 0);
  glTexCoord2f(u, 0);
  glVertex2f(w, 0);
  glTexCoord2f(0, v);
  glVertex2f(0, h);
  glTexCoord2f(u, v);
  glVertex2f(w, h);
  glEnd();
  glBindTexture(target, GLuint(previousTexture));
  if (!targetWasEnabled) glDisable(target);
}

}  // namespace kit::gl
