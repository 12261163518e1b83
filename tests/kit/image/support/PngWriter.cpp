/*
 * Encodes a PngPicture into PNG bytes in memory through libpng, for tests and fuzz seeds.
 * encodePng packs each row of samples into bytes, turns the flat palette into libpng colours, and
 * hands rows, palette and alpha to writeInto, which drives libpng with a write callback that
 * appends to an Output buffer. A libpng error jumps back into writeInto, which returns false, and
 * encodePng then throws std::runtime_error. writeFile and fixChunkCrc work on finished bytes: one
 * saves them, the other recomputes one chunk's CRC with zlib after a test has edited that chunk on
 * purpose.
 */
#include "PngWriter.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <fstream>
#include <stdexcept>

namespace kit::test {

namespace {

struct Output {
  std::vector<std::uint8_t> bytes;
};

// The Output comes from the io pointer that writeInto registers with png_set_write_fn.
void appendOutput(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Output*>(png_get_io_ptr(png));
  out->bytes.insert(out->bytes.end(), data, data + length);
}

// Packs one row: samples below 8 bits share bytes, 16-bit ones go big-endian.
std::vector<std::uint8_t> packRow(const PngPicture& picture, int y) {
  const int perRow = picture.width * channelsOf(picture.colorType);
  // The row length is rounded up to whole bytes: 13 pixels of 1-bit grey are 13 bits, so 2 bytes.
  std::vector<std::uint8_t> row((static_cast<std::size_t>(perRow) * picture.bitDepth + 7) / 8, 0);
  for (int i = 0; i < perRow; ++i) {
    const unsigned value = picture.samples.at(static_cast<std::size_t>(y) * perRow + i);
    if (picture.bitDepth == 16) {
      row[2 * i] = static_cast<std::uint8_t>(value >> 8);
      row[2 * i + 1] = static_cast<std::uint8_t>(value & 0xff);
    } else if (picture.bitDepth == 8) {
      row[i] = static_cast<std::uint8_t>(value);
    } else {
      const int bit = i * picture.bitDepth;
      // Earlier samples take the high bits: at 2 bits, sample 5 starts at bit 10, so it goes into
      // byte 1 with a shift of 8 - 2 - 2 = 4.
      const int shift = 8 - picture.bitDepth - bit % 8;
      row[bit / 8] = static_cast<std::uint8_t>(row[bit / 8] | (value << shift));
    }
  }
  return row;
}

bool writeInto(Output* out, const PngPicture& picture, std::vector<png_bytep>* rows, png_colorp palette,
               png_bytep alpha) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping here; both structs are then freed and false is returned,
  // which encodePng turns into an exception.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, appendOutput, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
               picture.bitDepth, picture.colorType, picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (picture.colorType == PNG_COLOR_TYPE_PALETTE) {
    png_set_PLTE(png, info, palette, static_cast<int>(picture.palette.size() / 3));
    if (!picture.paletteAlpha.empty()) {
      // The tRNS entry count is paletteAlpha's size, which may be smaller than the palette.
      png_set_tRNS(png, info, alpha, static_cast<int>(picture.paletteAlpha.size()), nullptr);
    }
  }
  // libpng needs this order: header and chunks, then the rows, then the end.
  png_write_info(png, info);
  png_write_image(png, rows->data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

// Any type not listed, RGB_ALPHA included, counts as four channels.
int channelsOf(int colorType) {
  switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
      return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    default:
      return 4;
  }
}

std::vector<std::uint8_t> encodePng(const PngPicture& picture) {
  std::vector<std::vector<std::uint8_t>> packed;
  for (int y = 0; y < picture.height; ++y) packed.push_back(packRow(picture, y));
  std::vector<png_bytep> rows;
  // The row pointers point into `packed`, which stays alive until writeInto has returned.
  for (auto& row : packed) rows.push_back(row.data());
  std::vector<png_color> palette;
  for (std::size_t i = 0; i + 2 < picture.palette.size(); i += 3) {
    palette.push_back({picture.palette[i], picture.palette[i + 1], picture.palette[i + 2]});
  }
  // When paletteAlpha is empty, its data pointer reaches writeInto but the tRNS call that would
  // use it is skipped.
  std::vector<std::uint8_t> alpha = picture.paletteAlpha;
  Output out;
  if (!writeInto(&out, picture, &rows, palette.data(), alpha.data()))
    throw std::runtime_error("libpng refused the picture");
  return out.bytes;
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The stream's state after the write shows whether opening or writing failed.
  if (!file) throw std::runtime_error("could not write " + path);
}

void fixChunkCrc(std::vector<std::uint8_t>& png, std::size_t chunkStart) {
  const std::uint32_t length = (std::uint32_t(png.at(chunkStart)) << 24) |
                               (std::uint32_t(png.at(chunkStart + 1)) << 16) |
                               (std::uint32_t(png.at(chunkStart + 2)) << 8) | std::uint32_t(png.at(chunkStart + 3));
  const std::size_t typeStart = chunkStart + 4;
  // The CRC covers the 4-byte type and the data, not the length field, and is stored big-endian
  // right after the data.
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), png.data() + typeStart, static_cast<uInt>(length + 4));
  const std::size_t crcStart = typeStart + 4 + length;
  for (int i = 0; i < 4; ++i) png.at(crcStart + i) = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
}

}  // namespace kit::test
