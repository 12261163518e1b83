#include "PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kit/image/Image.h"

namespace kit::detail {

namespace {

// Ancillary chunks (text, colour profiles) are capped well below the picture
// limit; libpng refuses larger ones.
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t(8) << 20;

// Everything the decoder touches lives here, outside the frame that libpng
// may leave by longjmp.
struct PngRead {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t offset = 0;
  PngChecksums checksums = PngChecksums::kVerify;
  png_structp png = nullptr;
  png_infop info = nullptr;
  char error[200] = "";
  char lastWarning[200] = "";
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int channels = 0;
  std::vector<std::uint8_t> pixels;
  std::vector<png_bytep> rows;
};

PngRead& readOf(png_structp png, void* pointer) {
  (void)png;
  return *static_cast<PngRead*>(pointer);
}

void onPngError(png_structp png, png_const_charp message) {
  PngRead& read = readOf(png, png_get_error_ptr(png));
  std::snprintf(read.error, sizeof read.error, "%s", message);
  png_longjmp(png, 1);
}

// libpng warns about damaged ancillary chunks and skips them; the last warning
// is kept because it often says why a later error came.
void onPngWarning(png_structp png, png_const_charp message) {
  PngRead& read = readOf(png, png_get_error_ptr(png));
  std::snprintf(read.lastWarning, sizeof read.lastWarning, "%s", message);
}

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
  PngRead& read = readOf(png, png_get_io_ptr(png));
  if (length > read.size - read.offset) png_error(png, "the file ends early");
  std::memcpy(out, read.data + read.offset, length);
  read.offset += length;
}

// Returns false after a libpng error. Holds no object with a destructor,
// since png_error leaves it by longjmp.
bool runDecoder(PngRead* read) {
  if (setjmp(png_jmpbuf(read->png))) return false;
  png_structp png = read->png;
  png_set_read_fn(png, read, readFromMemory);
  png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  if (read->checksums == PngChecksums::kIgnore) {
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  }
  png_read_info(png, read->info);

  // Palette to RGB, grey below 8 bits to 8, transparency to an alpha channel,
  // 16 bits to 8 (rounded), grey to RGB; interlaced passes are combined.
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, read->info);

  read->width = png_get_image_width(png, read->info);
  read->height = png_get_image_height(png, read->info);
  read->channels = png_get_channels(png, read->info);
  const std::size_t rowBytes = png_get_rowbytes(png, read->info);
  if ((read->channels != 3 && read->channels != 4) || rowBytes != std::size_t(read->width) * read->channels) {
    png_error(png, "unexpected pixel layout after conversion");
  }
  if (rowBytes * read->height > kMaxDecodedPictureBytes) png_error(png, "decoded picture would exceed 256 MiB");

  read->pixels.resize(rowBytes * read->height);
  read->rows.resize(read->height);
  for (png_uint_32 y = 0; y < read->height; ++y) read->rows[y] = read->pixels.data() + rowBytes * y;
  png_read_image(png, read->rows.data());
  // Reads up to IEND, so that a file cut short after its pixels is refused too.
  png_read_end(png, nullptr);
  return true;
}

std::string describeFailure(const PngRead& read) {
  std::string reason = read.error;
  if (read.lastWarning[0] != '\0') reason += std::string(" (") + read.lastWarning + ")";
  return reason;
}

}  // namespace

ImageSourceRef decodePng(const std::uint8_t* data, std::size_t size, PngChecksums checksums) {
  PngRead read;
  read.data = data;
  read.size = data == nullptr ? 0 : size;
  read.checksums = checksums;
  read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, onPngError, onPngWarning);
  if (read.png != nullptr) read.info = png_create_info_struct(read.png);
  if (read.info == nullptr) {
    png_destroy_read_struct(&read.png, nullptr, nullptr);
    throw ImageIoExceptionFailedLoad("could not set up the PNG decoder");
  }
  bool decoded = false;
  try {
    decoded = runDecoder(&read);
  } catch (...) {
    png_destroy_read_struct(&read.png, &read.info, nullptr);
    throw;
  }
  png_destroy_read_struct(&read.png, &read.info, nullptr);
  if (!decoded) throw ImageIoExceptionFailedLoad(describeFailure(read));
  return std::make_shared<ImageSource>(static_cast<int>(read.width), static_cast<int>(read.height), read.channels,
                                       std::move(read.pixels));
}

}  // namespace kit::detail
