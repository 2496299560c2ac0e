// JPEG decoding, in a file of its own because jpeglib's headers define TRUE and FALSE.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "kit/core/image/image_decode.h"

namespace kit {
namespace {

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  bool warned;
};

void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

// A warning means damaged data (or an early end, which libjpeg would fill with grey): refuse it.
void OnJpegMessage(j_common_ptr info, int level) {
  if (level < 0) reinterpret_cast<JpegError*>(info->err)->warned = true;
}

// Fills pixels; false on any error. row is scratch space owned by the caller, so that no local
// with a destructor lies between setjmp and longjmp.
bool ReadJpeg(const std::vector<uint8_t>& bytes, ImagePixels& pixels, std::vector<uint8_t>& row) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.mgr);
  error.mgr.error_exit = OnJpegError;
  error.mgr.emit_message = OnJpegMessage;
  error.warned = false;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const int width = static_cast<int>(info.output_width), height = static_cast<int>(info.output_height);
  if (!ImageSizeAllowed(width, height) || info.output_components != 3) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  pixels.width = width;
  pixels.height = height;
  pixels.rgba.assign(static_cast<size_t>(width) * height * 4, 255);
  row.resize(static_cast<size_t>(width) * 3);
  while (info.output_scanline < info.output_height) {
    const size_t y = info.output_scanline;
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    uint8_t* out = pixels.rgba.data() + y * width * 4;
    for (int x = 0; x < width; ++x) {
      out[x * 4 + 0] = row[x * 3 + 0];
      out[x * 4 + 1] = row[x * 3 + 1];
      out[x * 4 + 2] = row[x * 3 + 2];
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return !error.warned;
}

}  // namespace

std::shared_ptr<const ImagePixels> DecodeJpeg(const std::vector<uint8_t>& bytes) {
  auto pixels = std::make_shared<ImagePixels>();
  std::vector<uint8_t> row;
  if (!ReadJpeg(bytes, *pixels, row)) return nullptr;
  return pixels;
}

}  // namespace kit
