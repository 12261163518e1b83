#version 130
#extension GL_ARB_texture_gather : enable
// The picture seen through the rippling surface: each texel looks up the
// picture displaced along the height field's slope, and slopes that face
// the light catch a highlight so that a ripple reads even over dark sea.
// Runs on every texel each frame, so it is kept lean: the three heights of
// a forward difference are read exact and unfiltered, in one gather where
// the driver has texture gather and texel by texel where it has not (the
// same heights either way), and the highlight is raised to its power by
// squaring.

uniform sampler2D buffer;
uniform sampler2D tex;
uniform vec2 pixel;

// Picture displacement, in texture coordinates, per unit of slope; a steep
// bow wave behind a fast drag would otherwise fetch the picture from far away.
const float kRefraction = 0.8;
const float kLargestDisplacement = 0.04;
// How steep the surface looks to the highlight, per unit of slope.
const float kSteepness = 25.0;
// Halfway between the viewer (0, 0, 1) and a light up and to the side.
const vec3 kHalfway = vec3(0.2583, -0.2583, 0.9309);
const float kHighlight = 0.6;

#ifndef GL_ARB_texture_gather
// The height of the texel under a texture coordinate; past the last column
// or row, the last one, as the clamp-to-edge wrap gives. The coordinates
// read here never fall below zero, so only those far edges are clamped.
float heightAt(vec2 coordinate) {
  ivec2 size = textureSize(buffer, 0);
  return texelFetch(buffer, min(ivec2(coordinate * vec2(size)), size - 1), 0).r;
}
#endif

void main() {
  vec2 uv = gl_TexCoord[0].st;
  // This texel's height and its neighbours' at +x and +y.
#ifdef GL_ARB_texture_gather
  // The 2x2 texels around the corner this texel shares with those
  // neighbours: w is this texel, z the one at +x, x the one at +y. Beyond
  // the edge the clamp-to-edge wrap gives the edge texel.
  vec4 heights = textureGather(buffer, uv + 0.5 * pixel);
  float height = heights.w;
  vec2 neighbours = heights.zx;
#else
  float height = heightAt(uv);
  vec2 neighbours = vec2(heightAt(uv + vec2(pixel.x, 0.0)), heightAt(uv + vec2(0.0, pixel.y)));
#endif
  // Height change over two texels, as a central difference would measure it.
  vec2 slope = 2.0 * (neighbours - height);

  vec2 displacement = slope * kRefraction;
  displacement /= 1.0 + length(displacement) / kLargestDisplacement;
  vec3 colour = texture2D(tex, uv - displacement).rgb;

  vec3 normal = normalize(vec3(-slope * kSteepness, 1.0));
  // max(n . h, 0) to the 64th power.
  float highlight = max(dot(normal, kHalfway), 0.0);
  highlight *= highlight;
  highlight *= highlight;
  highlight *= highlight;
  highlight *= highlight;
  highlight *= highlight;
  highlight *= highlight;
  gl_FragColor = vec4(colour + highlight * kHighlight, 1.0);
}
