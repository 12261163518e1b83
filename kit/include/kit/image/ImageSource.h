#pragma once
// A decoded picture: 8-bit channels, rows from top to bottom, tightly packed.
// loadImage (kit/image/Image.h) makes these; gl::Texture uploads them.

#include <cstdint>
#include <memory>
#include <vector>

namespace kit {

class ImageSource {
 public:
  struct Options {};  // first image of the file; nothing else to choose

  ImageSource(int width, int height, int channels, std::vector<std::uint8_t> pixels)
      : mWidth(width), mHeight(height), mChannels(channels), mPixels(std::move(pixels)) {}

  int getWidth() const { return mWidth; }
  int getHeight() const { return mHeight; }
  // 3 (RGB) or 4 (RGBA).
  int getChannels() const { return mChannels; }
  const std::vector<std::uint8_t>& getPixels() const { return mPixels; }

 private:
  int mWidth;
  int mHeight;
  int mChannels;
  std::vector<std::uint8_t> mPixels;
};

using ImageSourceRef = std::shared_ptr<ImageSource>;

}  // namespace kit
