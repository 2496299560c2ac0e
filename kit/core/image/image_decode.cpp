// PNG decoding, the image files' size limits and the choice of decoder by the file's signature.
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "kit/core/base/file_read.h"
#include "kit/core/image/image_check.h"
#include "kit/core/image/image_decode.h"
#include "kit/core/image/image_jpeg.h"
#include "kit/core/image/images.h"

namespace kit {
namespace {

// The largest side the kit accepts. The game's pictures are at most 640 x 480 (its screen) and
// model textures a few hundred pixels; 4096 leaves room for pictures far finer than that, stays
// within the texture size every OpenGL 3 card and the software renderer take, and bounds one
// decoded picture at 64 MB, which a picture with a forged header must not be able to take.
constexpr int kMaxSide = 4096;

// Every PNG or JPEG of at most kMaxSide pixels a side is smaller than this, stored uncompressed
// with 8 bits a channel included.
constexpr size_t kMaxImageFileBytes = size_t{128} << 20;

// Far more than anything the PNG decoder itself keeps (rows of kMaxSide pixels, the palette, the
// inflate state): a chunk declaring more, or compressed text inflating to more, is refused instead
// of allocated.
constexpr png_alloc_size_t kMaxPngAllocation = png_alloc_size_t{1} << 20;

struct PngSource {
  const uint8_t* data;
  size_t size;
  size_t at;
};

void ReadPngBytes(png_structp png, png_bytep out, size_t count) {
  PngSource& source = *static_cast<PngSource*>(png_get_io_ptr(png));
  if (count > source.size - source.at) png_error(png, "the file ends early");
  std::memcpy(out, source.data + source.at, count);
  source.at += count;
}

// The caller prints the one line about a picture that does not decode; the decoder prints nothing.
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

png_voidp AllocatePng(png_structp, png_alloc_size_t size) {
  return size <= kMaxPngAllocation ? std::malloc(size) : nullptr;
}
void FreePng(png_structp, png_voidp block) { std::free(block); }

// Sets up the decoder for 8-bit RGBA in the sRGB the renderer shows. Chunks nothing here uses
// (text, colour profiles, dates and the like) are skipped unread, whatever size they declare.
void ChooseRgba(png_structp png, png_infop info) {
  static const png_byte kSkipped[] = "bKGD\0eXIf\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0tEXt\0tIME\0zTXt";
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkipped, static_cast<int>(sizeof kSkipped / 5));
  png_read_info(png, info);
  const int colour = png_get_color_type(png, info);
  const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
  png_set_scale_16(png);
  png_set_expand(png);
  if ((colour & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && !transparency) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// Fills pixels; false on any error. rows is scratch space owned by the caller, so that no local
// with a destructor lies between setjmp and longjmp.
bool ReadPng(const std::vector<uint8_t>& bytes, ImagePixels& pixels, std::vector<png_bytep>& rows) {
  png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning, nullptr,
                                             AllocatePng, FreePng);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  PngSource source{bytes.data(), bytes.size(), 0};
  png_set_read_fn(png, &source, ReadPngBytes);
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_set_chunk_malloc_max(png, kMaxPngAllocation);
  ChooseRgba(png, info);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  if (png_get_rowbytes(png, info) != rowBytes || !TryAllocate([&] { pixels.rgba.resize(rowBytes * height); }) ||
      !TryAllocate([&] { rows.resize(height); }))
    png_error(png, "cannot hold the picture");
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.rgba.data() + rowBytes * y;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  pixels.width = static_cast<int>(width);
  pixels.height = static_cast<int>(height);
  return true;
}

std::shared_ptr<ImagePixels> DecodePng(const std::vector<uint8_t>& bytes) {
  auto pixels = std::make_shared<ImagePixels>();
  std::vector<png_bytep> rows;
  if (!ReadPng(bytes, *pixels, rows)) return nullptr;
  return pixels;
}

}  // namespace

bool ImageSizeAllowed(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

bool ReadImageFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
  if (!ReadWholeFile(path, kMaxImageFileBytes, bytes, error)) return false;
  if (ImageLooksWhole(*bytes)) return true;
  *error = "not a readable PNG or JPEG";
  return false;
}

std::shared_ptr<ImagePixels> DecodeImageBytes(const std::vector<uint8_t>& bytes) {
  static const uint8_t kPng[] = {0x89, 'P', 'N', 'G'};
  if (bytes.size() >= 8 && std::equal(kPng, kPng + 4, bytes.begin())) return DecodePng(bytes);
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return DecodeJpeg(bytes);
  return nullptr;
}

std::shared_ptr<ImagePixels> DecodeImageFile(const std::string& path, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadImageFile(path, &bytes, error)) return nullptr;
  std::shared_ptr<ImagePixels> pixels = DecodeImageBytes(bytes);
  if (!pixels) *error = "corrupt image data";
  return pixels;
}

}  // namespace kit
