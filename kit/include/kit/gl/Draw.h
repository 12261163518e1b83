#pragma once
// Free drawing and state calls on the current context.

#include <epoxy/gl.h>

#include "kit/Area.h"
#include "kit/Camera.h"
#include "kit/Color.h"
#include "kit/Quaternion.h"
#include "kit/Vector.h"
#include "kit/gl/Texture.h"
#include "kit/gl/VboMesh.h"

namespace kit::gl {

// glViewport(x1, y1, x2 - x1, y2 - y1).
void setViewport(const Area& area);
// Sets the clear colour and clears the colour buffer; with clearDepth also
// switches depth writes on and clears the depth buffer.
void clear(const ColorA& color = ColorA::black(), bool clearDepth = true);

// Loads the camera's projection and view; the modelview matrix stays current.
void setMatrices(const Camera& camera);
// Orthographic projection of x in [0, width] and y in [0, height], depth
// -1 to 1, y = 0 at the top edge when originUpperLeft, else at the bottom;
// identity modelview, which stays current.
void setMatricesWindow(const Vec2i& size, bool originUpperLeft = true);

// Multiplies the current matrix by the quaternion's rotation. An angle of at
// most 4.37114e-05 radians in magnitude is skipped: its axis means nothing.
void rotate(const Quatf& rotation);
// (x, y, 1).
void scale(const Vec2f& factors);

// GL_DEPTH_TEST on or off; the depth mask on or off.
void enableDepthRead(bool enable = true);
void enableDepthWrite(bool enable = true);
void enable(GLenum capability);
void disable(GLenum capability);

// Immediate mode: texCoord sets coordinate set 0 for the vertices after it;
// vertex gives (x, y, 0, 1).
void begin(GLenum mode);
void end();
void texCoord(const Vec2f& coord);
void vertex(const Vec2f& position);

// One indexed triangle draw of the mesh. The client arrays it needs are
// enabled for the draw only; no buffer stays bound.
void draw(const VboMesh& mesh);
// The texture on a rectangle from (0, 0) to its size in the current
// coordinates, texture coordinate (0, 0) at (0, 0) and (1, 1) at the far
// corner (texels for a rectangle texture), through the fixed-function
// pipeline. Restores the active unit's binding and the enable state of the
// texture's target; the client arrays are not touched.
void draw(const Texture& texture);

}  // namespace kit::gl
