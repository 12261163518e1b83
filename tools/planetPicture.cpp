// Makes the planet picture that the application ships as resources/planet5.png.
//
//   planet_picture <output.png> [size] [seed]   (defaults: 800, 5)
//
// The sphere takes its texture coordinates from its normal's x and y, so the
// picture is seen as if looking straight down the z axis. Each pixel therefore
// samples the noise at the point of the unit sphere that faces the viewer
// there, which keeps continents undistorted across the visible disc; the
// corners, which the sphere never shows, continue the noise on the plane of
// the rim so that nothing there draws the eye. The same seed always
// gives the same pixels: the noise is a pure function of integer lattice
// hashes and uses no library random numbers or transcendental functions.

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One picture texel per texel of the frame buffers that show it.
constexpr int kDefaultSize = 800;
constexpr std::uint32_t kDefaultSeed = 5;
constexpr int kMaxSize = 8192;

struct P3 {
  float x, y, z;
};

P3 operator+(P3 a, P3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
P3 operator*(P3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }

struct Rgb {
  float r, g, b;
};

Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float smoothstep(float edge0, float edge1, float v) {
  const float t = clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}

std::uint32_t hash(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
  h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
  h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
  h = (h ^ (h >> 13)) * 0x297A2D39u;
  h ^= static_cast<std::uint32_t>(z) * 0x27D4EB2Fu;
  h = (h ^ (h >> 16)) * 0x85EBCA6Bu;
  return h ^ (h >> 16);
}

// Lattice value in [-1, 1].
float lattice(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed) {
  return static_cast<float>(hash(x, y, z, seed) >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float valueNoise(P3 p, std::uint32_t seed) {
  const float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
  const auto x = static_cast<std::int32_t>(fx), y = static_cast<std::int32_t>(fy), z = static_cast<std::int32_t>(fz);
  const float tx = fade(p.x - fx), ty = fade(p.y - fy), tz = fade(p.z - fz);
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  const float x00 = lerp(lattice(x, y, z, seed), lattice(x + 1, y, z, seed), tx);
  const float x10 = lerp(lattice(x, y + 1, z, seed), lattice(x + 1, y + 1, z, seed), tx);
  const float x01 = lerp(lattice(x, y, z + 1, seed), lattice(x + 1, y, z + 1, seed), tx);
  const float x11 = lerp(lattice(x, y + 1, z + 1, seed), lattice(x + 1, y + 1, z + 1, seed), tx);
  return lerp(lerp(x00, x10, ty), lerp(x01, x11, ty), tz);
}

// Fractal sum of octaves, normalised back to about [-1, 1].
float fbm(P3 p, std::uint32_t seed, int octaves) {
  float sum = 0.0f, amplitude = 1.0f, total = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    sum += valueNoise(p, seed + static_cast<std::uint32_t>(i) * 101u) * amplitude;
    total += amplitude;
    amplitude *= 0.5f;
    p = p * 2.03f;
  }
  return sum / total;
}

// The point of the unit sphere that the viewer sees at picture coordinates
// (u, v) in [-1, 1]; outside the disc, the point (u, v) of the rim's plane.
P3 spherePoint(float u, float v) {
  const float r2 = u * u + v * v;
  return {u, v, r2 >= 1.0f ? 0.0f : -std::sqrt(1.0f - r2)};
}

Rgb surfaceColour(P3 p, std::uint32_t seed) {
  // Warped elevation gives ragged coasts instead of round blobs.
  const P3 warp{fbm(p * 1.7f + P3{3.1f, 0.0f, 0.0f}, seed + 1000u, 4),
                fbm(p * 1.7f + P3{0.0f, 5.7f, 0.0f}, seed + 2000u, 4),
                fbm(p * 1.7f + P3{0.0f, 0.0f, 8.3f}, seed + 3000u, 4)};
  const float elevation = fbm(p * 2.1f + warp * 0.6f, seed, 7) + 0.04f;
  const float latitude = std::abs(p.y);

  // Bright enough to read where only the ambient light reaches.
  const Rgb deepSea{0.04f, 0.16f, 0.38f}, shallowSea{0.14f, 0.45f, 0.66f};
  const Rgb beach{0.90f, 0.83f, 0.60f}, forest{0.20f, 0.46f, 0.18f}, grass{0.45f, 0.60f, 0.27f};
  const Rgb desert{0.86f, 0.70f, 0.44f}, rock{0.58f, 0.50f, 0.42f}, snow{0.93f, 0.94f, 0.97f};
  const Rgb ice{0.88f, 0.93f, 0.98f}, cloud{1.0f, 1.0f, 1.0f};

  Rgb colour;
  if (elevation < 0.0f) {
    colour = mix(shallowSea, deepSea, smoothstep(0.0f, 0.28f, -elevation));
  } else {
    // Dry belts either side of the equator, green elsewhere.
    const float dryness = smoothstep(0.1f, 0.35f, fbm(p * 3.3f, seed + 4000u, 4) + 0.25f - latitude);
    const Rgb lowland = mix(mix(forest, grass, smoothstep(0.0f, 0.15f, elevation)), desert, dryness);
    colour = mix(beach, lowland, smoothstep(0.0f, 0.02f, elevation));
    colour = mix(colour, rock, smoothstep(0.16f, 0.30f, elevation));
    colour = mix(colour, snow, smoothstep(0.30f, 0.40f, elevation));
  }

  const float capEdge = 0.74f + 0.06f * fbm(p * 6.0f, seed + 5000u, 3);
  colour = mix(colour, ice, smoothstep(capEdge - 0.015f, capEdge + 0.015f, latitude));

  const P3 cloudWarp{warp.y, warp.z, warp.x};
  const float cover = smoothstep(0.05f, 0.45f, fbm(p * 3.0f + cloudWarp * 1.3f, seed + 6000u, 6));
  return mix(colour, cloud, cover * 0.85f);
}

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); }

std::vector<std::uint8_t> renderPlanet(int size, std::uint32_t seed) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 3u);
  const float half = static_cast<float>(size) * 0.5f;
  std::size_t at = 0;
  for (int row = 0; row < size; ++row) {
    // Row 0 is the top of the picture: +y on the sphere.
    const float v = (half - (static_cast<float>(row) + 0.5f)) / half;
    for (int column = 0; column < size; ++column) {
      const float u = ((static_cast<float>(column) + 0.5f) - half) / half;
      const Rgb c = surfaceColour(spherePoint(u, v), seed);
      rgb[at++] = toByte(c.r);
      rgb[at++] = toByte(c.g);
      rgb[at++] = toByte(c.b);
    }
  }
  return rgb;
}

// Plain C error handling for libpng: it longjmps back here on failure.
bool writePng(const char* path, const std::uint8_t* rgb, png_uint_32 size) {
  FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  // Stored, unfiltered: the application decodes this picture at every start,
  // and inflating compressed noise costs it several times what reading the
  // larger file does.
  png_set_compression_level(png, 0);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (png_uint_32 row = 0; row < size; ++row) png_write_row(png, rgb + static_cast<std::size_t>(row) * size * 3u);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

bool parseNumber(const char* text, unsigned long max, unsigned long& out) {
  char* end = nullptr;
  out = std::strtoul(text, &end, 10);
  return end != text && *end == '\0' && text[0] != '-' && out <= max;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "usage: %s <output.png> [size 16..%d, default %d] [seed, default %u]\n", argv[0], kMaxSize,
                 kDefaultSize, kDefaultSeed);
    return 2;
  }
  unsigned long size = kDefaultSize, seed = kDefaultSeed;
  if (argc > 2 && (!parseNumber(argv[2], kMaxSize, size) || size < 16)) {
    std::fprintf(stderr, "size must be a whole number from 16 to %d: %s\n", kMaxSize, argv[2]);
    return 2;
  }
  if (argc > 3 && !parseNumber(argv[3], 0xFFFFFFFFul, seed)) {
    std::fprintf(stderr, "seed must be a whole number from 0 to 4294967295: %s\n", argv[3]);
    return 2;
  }
  const std::vector<std::uint8_t> rgb = renderPlanet(static_cast<int>(size), static_cast<std::uint32_t>(seed));
  if (!writePng(argv[1], rgb.data(), static_cast<png_uint_32>(size))) {
    std::fprintf(stderr, "could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
