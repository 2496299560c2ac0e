/*
 * Builds picture files for the tests and fuzz seeds. PNGs come from libpng's simple and full
 * writers, or are hand-assembled with chunks that may claim lengths they do not hold. One zlib
 * stream is built bit by bit to inflate far past its rows. Baseline and progressive JPEGs come
 * from libjpeg. BuildPng frames the chunks with the signature, an 8-bit RGBA IHDR and an IEND, and
 * ResealChunks recomputes each CRC after bytes have changed.
 */
#include "tests/kit/image_files.h"

#include <png.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <jpeglib.h>
#include <zlib.h>

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // Value-initialised, so opaque is null and every unset field is zero, as the simplified API
  // needs before version and the sizes are set.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA;
  // A row stride of 0 means tightly packed rows of width * 4 bytes; libpng returns nonzero on
  // success.
  return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

bool WriteInterlacedPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  // png_set_rows takes non-const pointers. The pointers aim into rgba, which must stay alive until
  // png_write_png returns.
  for (int y = 0; y < height; ++y) rows[y] = const_cast<png_bytep>(rgba.data()) + static_cast<size_t>(y) * width * 4;
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

bool WriteNoisePng(const std::string& path, int width, int height, int depth, int colourType, bool interlaced) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, depth, colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_gAMA_fixed(png, info, PNG_GAMMA_LINEAR);
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  const size_t rowBytes = png_get_rowbytes(png, info);
  std::vector<uint8_t> pixels(rowBytes * height);
  uint32_t seed = 1;
  // A fixed linear congruential sequence starting at 1, keeping the top byte, gives the same noise
  // on every run; compression level 1 keeps large noise files quick to write.
  for (uint8_t& byte : pixels) byte = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) rows[y] = pixels.data() + rowBytes * y;
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& bytes) {
  // compressBound gives the largest possible output; compress2 lowers size to what it actually
  // wrote, and the vector is cut to that. The result is a zlib stream, as IDAT requires.
  uLongf size = compressBound(bytes.size());
  std::vector<uint8_t> out(size);
  compress2(out.data(), &size, bytes.data(), bytes.size(), Z_BEST_COMPRESSION);
  out.resize(size);
  return out;
}

namespace {

void PutBig32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const PngChunk& chunk) {
  // A claimedLength of 0 or more is written as the length even when the data differs, so a chunk
  // can declare 1600000000 bytes while holding seven.
  PutBig32(out, chunk.claimedLength >= 0 ? static_cast<uint32_t>(chunk.claimedLength)
                                         : static_cast<uint32_t>(chunk.data.size()));
  const size_t typeAt = out.size();
  out.insert(out.end(), chunk.type.begin(), chunk.type.end());
  out.insert(out.end(), chunk.data.begin(), chunk.data.end());
  // The CRC covers the type and data, starting at typeAt, but not the length field.
  PutBig32(out, static_cast<uint32_t>(crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt))));
}

}  // namespace

std::vector<uint8_t> BuildPng(uint32_t width, uint32_t height, const std::vector<PngChunk>& chunks) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBig32(header, width);
  PutBig32(header, height);
  // Bit depth 8, colour type 6 (RGBA), then compression, filter and interlace methods all 0.
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, not interlaced
  PutChunk(out, {"IHDR", header});
  for (const PngChunk& chunk : chunks) PutChunk(out, chunk);
  PutChunk(out, {"IEND", {}});
  return out;
}

void ResealChunks(std::vector<uint8_t>& png) {
  // Chunks start after the 8-byte signature; each one is 4 length bytes, 4 type bytes, the data
  // and a 4-byte CRC, 12 + length in all.
  size_t at = 8;
  while (png.size() >= at + 12) {
    const uint32_t length = static_cast<uint32_t>(png[at]) << 24 | static_cast<uint32_t>(png[at + 1]) << 16 |
                            static_cast<uint32_t>(png[at + 2]) << 8 | png[at + 3];
    // Reading stops at the first chunk whose declared data would run past the end. The loop
    // condition already ensures size - at - 12 cannot wrap.
    if (length > png.size() - at - 12) break;
    const uLong crc = crc32(0, png.data() + at + 4, 4 + length);
    for (int i = 0; i < 4; ++i) png[at + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    at += 12 + length;
  }
}

std::vector<uint8_t> PaddedPng(uint32_t width, uint32_t height, size_t bytes) {
  const PngChunk pixels = BlankPixels(width, height);
  // The padding goes in an ancillary chunk ("paDd", lowercase first letter) that readers skip. The
  // file is built once unpadded to measure it, then padded by the difference to total exactly
  // bytes.
  const size_t unpadded = BuildPng(width, height, {{"paDd", {}}, pixels}).size();
  // Even an empty padding chunk would exceed bytes, so nothing fits and an empty vector is
  // returned.
  if (unpadded > bytes) return {};
  return BuildPng(width, height, {{"paDd", std::vector<uint8_t>(bytes - unpadded)}, pixels});
}

namespace {

// Deflate's bits, least significant first; Huffman codes are written from their top bit.
class BitWriter {
 public:
  void Put(uint32_t value, int count) {
    for (int i = 0; i < count; ++i) PutBit(value >> i & 1);
  }
  void PutCode(uint32_t code, int count) {
    for (int i = count - 1; i >= 0; --i) PutBit(code >> i & 1);
  }
  // Only resets the bit count, so the next bit opens a new byte; unused high bits of the partial
  // byte stay zero.
  void AlignToByte() { filled_ = 0; }
  bool AtByte() const { return filled_ == 0; }
  void PutByte(uint8_t byte) {
    AlignToByte();
    bytes.push_back(byte);
  }
  std::vector<uint8_t> bytes;

 private:
  void PutBit(uint32_t bit) {
    if (filled_ == 0) bytes.push_back(0);
    bytes.back() = static_cast<uint8_t>(bytes.back() | bit << filled_);
    filled_ = (filled_ + 1) % 8;
  }
  int filled_ = 0;
};

}  // namespace

std::vector<uint8_t> PngInflatingPastItsRows(uint32_t width, uint32_t height, uint64_t extraBytes) {
  const std::vector<uint8_t> rows(static_cast<size_t>(height) * (1 + static_cast<size_t>(width) * 4));
  BitWriter out;
  // A zlib header: deflate with a 32 KiB window, and 0x7801 = 31 * 991, so the check bits are
  // valid.
  out.PutByte(0x78);
  out.PutByte(0x01);
  // The rows in stored blocks, then one block of fixed codes: a zero, and copies of 258 bytes
  // from one back, each in 13 bits.
  for (size_t at = 0; at < rows.size(); at += 65535) {
    const uint32_t length = static_cast<uint32_t>(std::min<size_t>(65535, rows.size() - at));
    // Stored block header: BFINAL 0, BTYPE 00. After byte alignment come LEN and its ones'
    // complement, and at most 65535 bytes per block. 16x16 rows are 1040 bytes, so one block.
    out.Put(0, 3);
    out.AlignToByte();
    out.Put(length, 16);
    out.Put(~length & 0xFFFF, 16);
    for (size_t i = 0; i < length; ++i) out.PutByte(rows[at + i]);
  }
  // BFINAL 1, then BTYPE 01 for fixed Huffman codes, written value-first.
  out.Put(1, 1);
  out.Put(1, 2);
  // Fixed code 00110000 is literal 0, the one zero byte the copies then repeat; it counts as the 1
  // in zeros below.
  out.PutCode(0x30, 8);
  const uint64_t copies = extraBytes / 258;
  uint64_t written = 0;
  auto putCopy = [](BitWriter& to) {
    // 0xC5 is length code 285 (258 bytes) and distance code 0 means one back, 13 bits per copy.
    to.PutCode(0xC5, 8);
    to.PutCode(0, 5);
  };
  // From a byte boundary on, eight copies take exactly 13 bytes.
  for (; written < copies && !out.AtByte(); ++written) putCopy(out);
  BitWriter eight;
  for (int i = 0; i < 8; ++i) putCopy(eight);
  // Eight copies are 104 bits, so once aligned a prebuilt 13-byte block can be appended whole. For
  // 2 << 30 extra bytes that is 8323580 copies; the 8 bytes left over are dropped.
  for (; copies - written >= 8; written += 8) out.bytes.insert(out.bytes.end(), eight.bytes.begin(), eight.bytes.end());
  for (; written < copies; ++written) putCopy(out);
  // Seven zero bits are end-of-block, code 256.
  out.PutCode(0, 7);
  // The checksum of all of it: a run of zeros adds nothing to the first sum and its length to the
  // second.
  const uint64_t zeros = 1 + copies * 258;
  // Adler of the zeros alone: the first sum stays 1, and the second gains 1 per byte, modulo
  // 65521.
  const uLong ofZeros = static_cast<uLong>(zeros % 65521) << 16 | 1;
  const uLong adler =
      adler32_combine64(adler32(adler32(0, nullptr, 0), rows.data(), static_cast<uInt>(rows.size())), ofZeros,
                        static_cast<z_off64_t>(zeros));
  // The Adler-32 goes big-endian after the last block; PutByte aligns first, padding the final
  // partial byte with zeros.
  for (int shift = 24; shift >= 0; shift -= 8) out.PutByte(static_cast<uint8_t>(adler >> shift));
  return BuildPng(width, height, {{"IDAT", out.bytes}});
}

PngChunk BlankPixels(uint32_t width, uint32_t height) {
  // Each row: filter type 0, then the samples.
  return {"IDAT", Deflate(std::vector<uint8_t>(static_cast<size_t>(height) * (1 + static_cast<size_t>(width) * 4)))};
}

namespace {

// RGB from the RGBA pixels, at high quality; progressive by the scan script when one is given.
bool CompressJpeg(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                  const std::vector<jpeg_scan_info>& script) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  // Quality 95, with TRUE forcing baseline-compatible quantisation tables.
  jpeg_set_quality(&info, 95, TRUE);
  if (!script.empty()) {
    // libjpeg reads the script through this pointer until compression finishes, so script must
    // outlive jpeg_finish_compress.
    info.scan_info = script.data();
    info.num_scans = static_cast<int>(script.size());
  }
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c) row[x * 3 + c] = rgba[(static_cast<size_t>(y) * width + x) * 4 + c];
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return std::fclose(file) == 0;
}

}  // namespace

bool WriteJpeg(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  return CompressJpeg(path, width, height, rgba, {});
}

bool WriteProgressiveJpeg(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                          int scans) {
  // One DC scan plus at least one AC band; each of three colours has only 63 AC coefficients, so
  // there are at most 1 + 3 * 63 scans.
  if (scans < 2 || scans > 1 + 3 * 63) return false;
  // The first scan carries the DC coefficient (Ss = Se = 0) of all three components, without
  // successive approximation.
  std::vector<jpeg_scan_info> script = {{3, {0, 1, 2}, 0, 0, 0, 0}};
  for (int colour = 0; colour < 3; ++colour) {
    // The scans - 1 AC bands are shared among the colours, with the remainder going to the first
    // ones. 41 scans give 14, 13 and 13 bands. With 13 bands the ranges run 1..4, 5..9 and so on
    // to 63.
    const int bands = (scans - 1) / 3 + (colour < (scans - 1) % 3 ? 1 : 0);
    for (int band = 0; band < bands; ++band)
      script.push_back({1, {colour}, 1 + 63 * band / bands, 63 * (band + 1) / bands, 0, 0});
  }
  return CompressJpeg(path, width, height, rgba, script);
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file leaves the stream failed, so the result is an empty vector.
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string MakeTempDir() {
  char pattern[] = "/tmp/veltrane-gfx-XXXXXX";
  const char* dir = mkdtemp(pattern);
  // If mkdtemp fails, /tmp itself is returned instead of a fresh folder.
  return dir ? std::string(dir) : std::string("/tmp");
}
