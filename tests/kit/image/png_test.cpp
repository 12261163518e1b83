// PNG decoding: every colour type and depth to 8-bit RGB(A), and damaged or
// oversized files refused with ImageIoExceptionFailedLoad.

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <random>
#include <string_view>

#include "PngDecoder.h"
#include "PngWriter.h"
#include "ScratchFolder.h"
#include "kit/image/Image.h"

using namespace kit;
using namespace kit::test;
namespace fs = std::filesystem;

namespace {

// The name becomes the test's name through the lambda at the end of INSTANTIATE_TEST_SUITE_P, so
// it must be a valid identifier.
struct DecodeCase {
  const char* name;
  PngPicture picture;
};

// Samples that cover each depth's full range, in a pattern that differs per
// pixel and channel.
PngPicture withPattern(PngPicture picture) {
  const int channels = channelsOf(picture.colorType);
  // For a palette the range is the number of palette entries, so every index points at a colour;
  // otherwise it is 2^bitDepth, e.g. 16 for 4-bit.
  const unsigned range =
      picture.colorType == PNG_COLOR_TYPE_PALETTE ? unsigned(picture.palette.size() / 3) : (1u << picture.bitDepth);
  for (int i = 0; i < picture.width * picture.height * channels; ++i) {
    // E.g. for 8 bits, sample 0 is 11 and sample 1 is 48; for 16 bits sample 1000 is 37011, which
    // becomes 144 * 257 = 37008 and decodes back to 144.
    unsigned value = (static_cast<unsigned>(i) * 37u + 11u) % range;
    // 16-bit values of the form b * 257 have one exact 8-bit equivalent.
    if (picture.bitDepth == 16) value = (value >> 8) * 257u;
    picture.samples.push_back(static_cast<std::uint16_t>(value));
  }
  return picture;
}

// Defaults to 13 by 7, a width whose rows do not end on a byte boundary at 1, 2 or 4 bits. A
// palette gets 2^bitDepth entries; at depth 8 the i * 7 values wrap modulo 256.
PngPicture make(int colorType, int bitDepth, bool interlaced = false, int width = 13, int height = 7) {
  PngPicture picture;
  picture.width = width;
  picture.height = height;
  picture.colorType = colorType;
  picture.bitDepth = bitDepth;
  picture.interlaced = interlaced;
  if (colorType == PNG_COLOR_TYPE_PALETTE) {
    for (int i = 0; i < (1 << bitDepth); ++i) {
      picture.palette.insert(picture.palette.end(),
                             {std::uint8_t(i * 7), std::uint8_t(255 - i), std::uint8_t(i * 3 + 1)});
    }
  }
  return withPattern(picture);
}

// Gives every palette entry an alpha, 255 - 9i: with 16 entries entry 0 is opaque and entry 15
// gets 120.
PngPicture withPaletteAlpha(PngPicture picture) {
  for (std::size_t i = 0; i < picture.palette.size() / 3; ++i)
    picture.paletteAlpha.push_back(std::uint8_t(255 - 9 * i));
  return picture;
}

// What an 8-bit RGB(A) decoder must give for `picture`.
std::vector<std::uint8_t> expectedPixels(const PngPicture& picture, int* channelsOut) {
  const int in = channelsOf(picture.colorType);
  // The output gains a fourth channel when the colour type has alpha or a palette has tRNS
  // entries.
  const bool alpha = picture.colorType == PNG_COLOR_TYPE_GRAY_ALPHA || picture.colorType == PNG_COLOR_TYPE_RGB_ALPHA ||
                     !picture.paletteAlpha.empty();
  *channelsOut = alpha ? 4 : 3;
  // E.g. 4-bit: maxValue 15, so v maps to v * 17 and 7 becomes 119; 16-bit values use v / 257
  // instead, exact for the b * 257 samples withPattern makes.
  const unsigned maxValue = (1u << picture.bitDepth) - 1u;
  auto to8 = [&](unsigned v) { return std::uint8_t(picture.bitDepth == 16 ? v / 257u : v * 255u / maxValue); };
  std::vector<std::uint8_t> out;
  for (int p = 0; p < picture.width * picture.height; ++p) {
    // Samples are stored pixel by pixel with `in` values each, so pixel p starts at p * in.
    const std::uint16_t* s = &picture.samples[static_cast<std::size_t>(p) * in];
    switch (picture.colorType) {
      case PNG_COLOR_TYPE_PALETTE:
        out.insert(out.end(), picture.palette.begin() + 3 * s[0], picture.palette.begin() + 3 * s[0] + 3);
        // A palette index past the last tRNS entry is opaque.
        if (alpha) out.push_back(s[0] < picture.paletteAlpha.size() ? picture.paletteAlpha[s[0]] : 255);
        break;
      case PNG_COLOR_TYPE_GRAY:
      case PNG_COLOR_TYPE_GRAY_ALPHA:
        // Grey is copied into all three colour channels, so grey-alpha comes out as four channels.
        out.insert(out.end(), {to8(s[0]), to8(s[0]), to8(s[0])});
        if (alpha) out.push_back(to8(s[1]));
        break;
      default:
        for (int c = 0; c < in; ++c) out.push_back(to8(s[c]));
    }
  }
  return out;
}

// Uses the two-argument decodePng call, unlike the fuzz target's PngChecksums::kIgnore.
ImageSourceRef decode(const std::vector<std::uint8_t>& bytes) { return detail::decodePng(bytes.data(), bytes.size()); }

class PngDecoding : public ::testing::TestWithParam<DecodeCase> {};

}  // namespace

// The expected buffer is built in sample order, row 0 first, so this also checks the decoder's row
// order and channel count.
TEST_P(PngDecoding, DecodesTo8BitChannelsTopRowFirst) {
  const PngPicture& picture = GetParam().picture;
  const ImageSourceRef image = decode(encodePng(picture));
  int channels = 0;
  const std::vector<std::uint8_t> expected = expectedPixels(picture, &channels);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->getWidth(), picture.width);
  EXPECT_EQ(image->getHeight(), picture.height);
  EXPECT_EQ(image->getChannels(), channels);
  EXPECT_EQ(image->getPixels(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    ColourTypes, PngDecoding,
    ::testing::Values(
        DecodeCase{"rgb", make(PNG_COLOR_TYPE_RGB, 8)}, DecodeCase{"rgba", make(PNG_COLOR_TYPE_RGB_ALPHA, 8)},
        DecodeCase{"palette", make(PNG_COLOR_TYPE_PALETTE, 8)}, DecodeCase{"palette4", make(PNG_COLOR_TYPE_PALETTE, 4)},
        DecodeCase{"paletteAlpha", withPaletteAlpha(make(PNG_COLOR_TYPE_PALETTE, 4))},
        DecodeCase{"grey", make(PNG_COLOR_TYPE_GRAY, 8)}, DecodeCase{"grey1", make(PNG_COLOR_TYPE_GRAY, 1)},
        DecodeCase{"grey2", make(PNG_COLOR_TYPE_GRAY, 2)}, DecodeCase{"grey4", make(PNG_COLOR_TYPE_GRAY, 4)},
        DecodeCase{"greyAlpha", make(PNG_COLOR_TYPE_GRAY_ALPHA, 8)}, DecodeCase{"rgb16", make(PNG_COLOR_TYPE_RGB, 16)},
        DecodeCase{"rgba16", make(PNG_COLOR_TYPE_RGB_ALPHA, 16)}, DecodeCase{"grey16", make(PNG_COLOR_TYPE_GRAY, 16)},
        DecodeCase{"interlacedRgb", make(PNG_COLOR_TYPE_RGB, 8, true, 17, 11)},
        DecodeCase{"interlacedPalette", make(PNG_COLOR_TYPE_PALETTE, 2, true, 9, 9)},
        DecodeCase{"interlacedGreyAlpha16", make(PNG_COLOR_TYPE_GRAY_ALPHA, 16, true, 5, 12)},
        DecodeCase{"onePixel", make(PNG_COLOR_TYPE_RGB_ALPHA, 8, false, 1, 1)}),
    [](const ::testing::TestParamInfo<DecodeCase>& param) { return param.param.name; });

// Every prefix from empty up to one byte short is tried; the 40 by 30 interlaced picture makes
// cuts land in many places of the pixel data.
TEST(PngDamage, EveryTruncationIsRefused) {
  const std::vector<std::uint8_t> png = encodePng(make(PNG_COLOR_TYPE_RGB, 8, true, 40, 30));
  for (std::size_t length = 0; length < png.size(); ++length) {
    // A copy of exactly `length` bytes, so a read past it is a fault that
    // AddressSanitizer sees.
    const std::vector<std::uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_THROW(detail::decodePng(cut.data(), cut.size()), ImageIoExceptionFailedLoad) << length;
  }
}

// The fixed seed makes the 2000 single-bit flips the same on every run.
TEST(PngDamage, FlippedBitsAreRefusedOrDecodeToTheRightSize) {
  const PngPicture picture = make(PNG_COLOR_TYPE_RGB_ALPHA, 8, false, 24, 16);
  const std::vector<std::uint8_t> png = encodePng(picture);
  std::mt19937 random(1234);
  int refused = 0;
  for (int trial = 0; trial < 2000; ++trial) {
    std::vector<std::uint8_t> damaged = png;
    const std::size_t at = random() % damaged.size();
    // Each trial starts from a fresh copy and flips one bit, so damage never builds up across
    // trials.
    damaged[at] = static_cast<std::uint8_t>(damaged[at] ^ (1u << (random() % 8)));
    try {
      const ImageSourceRef image = decode(damaged);
      // Only a damaged ancillary chunk can be skipped; the picture is whole.
      EXPECT_EQ(image->getPixels().size(), std::size_t(24 * 16 * 4)) << at;
    } catch (const ImageIoExceptionFailedLoad&) {
      ++refused;
    }
  }
  // The file has only critical chunks, all under CRC: every flip is caught.
  EXPECT_EQ(refused, 2000);
}

// Half the file is cut; the check is only that the message carries some text, not its wording.
TEST(PngDamage, TheMessageSaysWhy) {
  std::vector<std::uint8_t> png = encodePng(make(PNG_COLOR_TYPE_RGB, 8));
  png.resize(png.size() / 2);
  try {
    decode(png);
    FAIL() << "no exception";
  } catch (const ImageIoExceptionFailedLoad& error) {
    EXPECT_GT(std::string(error.what()).size(), 5u);
  }
}

// The fuzz target's mode: damage that only a checksum shows is refused
// normally and let through, picture intact, when checksums are ignored. The
// damaged bytes: the header's CRC, then the last byte of the pixel data's
// zlib Adler-32 (which also breaks that chunk's CRC).
TEST(PngDamage, IgnoredChecksumsLetChecksumDamageThrough) {
  const PngPicture picture = make(PNG_COLOR_TYPE_RGB, 8);
  const std::vector<std::uint8_t> png = encodePng(picture);
  // Offset 29 is the first byte of the IHDR chunk's CRC.
  const std::size_t headerCrc = 8 + 8 + 13;  // signature, IHDR length and type, IHDR data
  const std::string_view text(reinterpret_cast<const char*>(png.data()), png.size());
  // The first occurrence of the four letters is taken as the IDAT type field; its length is the
  // big-endian 32-bit field just before it.
  const std::size_t idatType = text.find("IDAT");
  ASSERT_NE(idatType, std::string_view::npos);
  const std::size_t idatLength = std::size_t(png[idatType - 4]) << 24 | std::size_t(png[idatType - 3]) << 16 |
                                 std::size_t(png[idatType - 2]) << 8 | png[idatType - 1];
  // Chunk data starts after the 4-byte type, so its last byte is at type + 4 + length - 1.
  const std::size_t lastAdlerByte = idatType + 4 + idatLength - 1;
  int channels = 0;
  const std::vector<std::uint8_t> expected = expectedPixels(picture, &channels);
  for (const std::size_t at : {headerCrc, lastAdlerByte}) {
    std::vector<std::uint8_t> damaged = png;
    damaged[at] ^= 0x01;
    EXPECT_THROW(decode(damaged), ImageIoExceptionFailedLoad) << at;
    // With checksums ignored the damaged file must give exactly the pixels of the undamaged
    // picture.
    const ImageSourceRef image = detail::decodePng(damaged.data(), damaged.size(), detail::PngChecksums::kIgnore);
    EXPECT_EQ(image->getPixels(), expected) << at;
  }
}

// Only the header claims these sizes: width and height are patched into a valid 2 by 2 file and
// the CRC is recomputed, so the CRC check cannot be what refuses them. A side of 16385 next to a
// side of 1 shows one long side is refused on its own; the last two cases are refused for their
// decoded size.
TEST(PngLimits, HeadersClaimingHugeSizesAreRefusedBeforeAllocation) {
  const struct {
    std::uint32_t width, height;
    int colorType;
  } cases[] = {{100000, 100000, PNG_COLOR_TYPE_RGB},
               {16385, 1, PNG_COLOR_TYPE_GRAY},
               {1, 16385, PNG_COLOR_TYPE_GRAY},
               {16384, 16384, PNG_COLOR_TYPE_RGB_ALPHA},  // 1 GiB decoded
               {10000, 9000, PNG_COLOR_TYPE_RGB}};        // 270 MB decoded
  for (const auto& c : cases) {
    std::vector<std::uint8_t> png = encodePng(make(c.colorType, 8, false, 2, 2));
    // IHDR follows the 8-byte signature: length, "IHDR", width, height, ...
    for (int i = 0; i < 4; ++i) {
      // The 8-byte signature, 4-byte length and 4-byte type put width at bytes 16 to 19 and height
      // at 20 to 23, both big-endian.
      png[16 + i] = std::uint8_t(c.width >> (24 - 8 * i));
      png[20 + i] = std::uint8_t(c.height >> (24 - 8 * i));
    }
    // IHDR's length field is at offset 8, right after the signature.
    fixChunkCrc(png, 8);
    EXPECT_THROW(decode(png), ImageIoExceptionFailedLoad) << c.width << "x" << c.height;
  }
}

TEST(PngLimits, TheLargestSideAllowedDecodes) {
  // A width equal to detail::kMaxPictureSide must still decode, so that bound is inclusive.
  const ImageSourceRef image = decode(encodePng(make(PNG_COLOR_TYPE_GRAY, 8, false, detail::kMaxPictureSide, 2)));
  EXPECT_EQ(image->getWidth(), detail::kMaxPictureSide);
}

TEST(PngInput, DataThatIsNotAPngIsRefused) {
  const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'};
  EXPECT_THROW(decode(text), ImageIoExceptionFailedLoad);
  // A null pointer with size 0 must be refused with the same exception.
  EXPECT_THROW(detail::decodePng(nullptr, 0), ImageIoExceptionFailedLoad);
}

namespace {

// Each test gets its own scratch folder; write saves the bytes under the name and returns a file
// source for them.
class LoadImageFile : public ::testing::Test {
 protected:
  DataSourceRef write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    writeFile((mFolder / name).string(), bytes);
    return DataSource::fromFile(mFolder / name);
  }
  ScratchFolder mScratch{"kit_images_"};
  const fs::path mFolder = mScratch.path();
};

}  // namespace

// The bytes are a valid PNG under every name, so the decoder is chosen by the extension,
// case-insensitively, and not by the content.
TEST_F(LoadImageFile, ChoosesTheDecoderByTheFileNamesExtension) {
  const std::vector<std::uint8_t> png = encodePng(make(PNG_COLOR_TYPE_RGB, 8));
  EXPECT_EQ(loadImage(write("picture.png", png))->getWidth(), 13);
  EXPECT_EQ(loadImage(write("PICTURE.PNG", png))->getWidth(), 13);
  EXPECT_THROW(loadImage(write("picture.jpg", png)), ImageIoExceptionFailedLoad);
  EXPECT_THROW(loadImage(write("picture", png)), ImageIoExceptionFailedLoad);
}

// The third argument to loadImage wins over the file name, with or without a leading dot and in
// any case.
TEST_F(LoadImageFile, AGivenExtensionOverridesTheFileName) {
  const std::vector<std::uint8_t> png = encodePng(make(PNG_COLOR_TYPE_RGB, 8));
  EXPECT_EQ(loadImage(write("picture.dat", png), {}, "png")->getWidth(), 13);
  EXPECT_EQ(loadImage(write("picture.dat", png), {}, ".PNG")->getWidth(), 13);
  EXPECT_THROW(loadImage(write("picture.png", png), {}, "tga"), ImageIoExceptionFailedLoad);
}

// 40 bytes keep the signature and IHDR (33 bytes) and cut into the next chunk; the decoder's
// message must carry the file name.
TEST_F(LoadImageFile, FailuresNameTheFile) {
  std::vector<std::uint8_t> png = encodePng(make(PNG_COLOR_TYPE_RGB, 8));
  png.resize(40);
  try {
    loadImage(write("planet5.png", png));
    FAIL() << "no exception";
  } catch (const ImageIoExceptionFailedLoad& error) {
    EXPECT_NE(std::string(error.what()).find("planet5.png"), std::string::npos) << error.what();
  }
}

// The source is made while the file exists and the file is removed before loading, so the read
// fails and must surface as StreamExc, not as a decode failure.
TEST_F(LoadImageFile, AFileThatCannotBeReadThrowsStreamExc) {
  const DataSourceRef source = write("gone.png", encodePng(make(PNG_COLOR_TYPE_RGB, 8)));
  fs::remove(mFolder / "gone.png");
  EXPECT_THROW(loadImage(source), StreamExc);
}
