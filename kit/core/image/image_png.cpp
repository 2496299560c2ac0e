// PNG decoding. The whole file goes to the library's progressive reader at once: it stops inflating
// at the first byte past the last row, where the sequential reader inflates all that the compressed
// stream still holds after it (2 MB of it can stand for gigabytes, seconds of work for nothing).
#include "kit/core/image/image_png.h"

#include <png.h>

#include <cstdlib>

#include "kit/core/image/image_budget.h"

namespace kit {
namespace {

// Far more than anything the PNG decoder itself keeps (rows of the widest picture, the palette, the
// inflate state): a chunk declaring more, or compressed text inflating to more, is refused instead
// of allocated.
constexpr png_alloc_size_t kMaxPngAllocation = png_alloc_size_t{1} << 20;

// The caller prints the one line about a picture that does not decode; the decoder prints nothing.
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

png_voidp AllocatePng(png_structp, png_alloc_size_t size) {
  return size <= kMaxPngAllocation ? std::malloc(size) : nullptr;
}
void FreePng(png_structp, png_voidp block) { std::free(block); }

// What the reader's callbacks fill. Plain data: a longjmp may leave any callback.
struct PngRead {
  ImagePixels* pixels;
  std::vector<png_bytep>* rows;
  int lastPass;
  bool lastRowSeen;
  bool ended;
};

PngRead& ReadOf(png_structp png) { return *static_cast<PngRead*>(png_get_progressive_ptr(png)); }

// Chunks nothing here uses (text, colour profiles, dates and the like) are skipped unread, whatever
// size they declare.
void SkipUnusedChunks(png_structp png) {
  static const png_byte kSkipped[] = "bKGD\0eXIf\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0tEXt\0tIME\0zTXt";
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkipped, static_cast<int>(sizeof kSkipped / 5));
}

// At the first compressed pixels, with the header read: sets up the decoder for 8-bit RGBA in the
// sRGB the renderer shows, and the rows it fills.
void OnPngInfo(png_structp png, png_infop info) {
  PngRead& read = ReadOf(png);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  if (!ImageSizeAllowed(width, height)) png_error(png, "beyond the picture budget");
  const int colour = png_get_color_type(png, info);
  const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
  png_set_scale_16(png);
  png_set_expand(png);
  if ((colour & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && !transparency) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  read.lastPass = png_set_interlace_handling(png) - 1;
  png_read_update_info(png, info);
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  if (png_get_rowbytes(png, info) != rowBytes ||
      !TryAllocate([&] { read.pixels->rgba.resize(rowBytes * height); }) ||
      !TryAllocate([&] { read.rows->resize(height); }))
    png_error(png, "cannot hold the picture");
  for (png_uint_32 y = 0; y < height; ++y) (*read.rows)[y] = read.pixels->rgba.data() + rowBytes * y;
  read.pixels->width = static_cast<int>(width);
  read.pixels->height = static_cast<int>(height);
}

// Each row of each pass in turn, row null where a pass has no pixels on it; the picture is whole
// once the last row of the last pass has come.
void OnPngRow(png_structp png, png_bytep row, png_uint_32 number, int pass) {
  PngRead& read = ReadOf(png);
  if (number >= read.rows->size()) png_error(png, "row out of the picture");
  png_progressive_combine_row(png, (*read.rows)[number], row);
  if (pass == read.lastPass && number + 1 == read.rows->size()) read.lastRowSeen = true;
}

void OnPngEnd(png_structp png, png_infop) { ReadOf(png).ended = true; }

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
  PngRead read{&pixels, &rows, 0, false, false};
  png_set_progressive_read_fn(png, &read, OnPngInfo, OnPngRow, OnPngEnd);
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_set_chunk_malloc_max(png, kMaxPngAllocation);
  SkipUnusedChunks(png);
  // The reader only reads the buffer it is given.
  png_process_data(png, info, const_cast<png_bytep>(bytes.data()), bytes.size());
  png_destroy_read_struct(&png, &info, nullptr);
  // A file that stops early leaves the reader waiting for more, without an error.
  return read.ended && read.lastRowSeen;
}

}  // namespace

std::shared_ptr<ImagePixels> DecodePng(const std::vector<uint8_t>& bytes) {
  auto pixels = std::make_shared<ImagePixels>();
  std::vector<png_bytep> rows;
  if (!ReadPng(bytes, *pixels, rows)) return nullptr;
  return pixels;
}

}  // namespace kit
