// JPEG decoding, in a file of its own because jpeglib's headers define TRUE and FALSE.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "kit/core/image/image_budget.h"
#include "kit/core/image/image_jpeg.h"

namespace kit {
namespace {

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

// A warning means damaged data (or an early end, which libjpeg would fill with grey): the decode
// stops there, instead of going on through the rest of a picture that is refused anyway.
void OnJpegMessage(j_common_ptr info, int level) {
  if (level < 0) OnJpegError(info);
}

// Called between rows of every scan as the decoder takes in a progressive file: the structure check
// already refuses a file of too many scans, and this holds the decoder to the same bound.
void OnJpegProgress(j_common_ptr info) {
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxJpegScans) OnJpegError(info);
}

// Fills pixels; false on any error. row is scratch space owned by the caller, so that no local
// with a destructor lies between setjmp and longjmp.
bool ReadJpeg(const std::vector<uint8_t>& bytes, ImagePixels& pixels, std::vector<uint8_t>& row) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.mgr);
  error.mgr.error_exit = OnJpegError;
  error.mgr.emit_message = OnJpegMessage;
  jpeg_progress_mgr progress{};
  progress.progress_monitor = OnJpegProgress;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  info.progress = &progress;
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Before the decoder sets up its buffers for the size the header gives.
  if (!ImageSizeAllowed(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const int width = static_cast<int>(info.output_width), height = static_cast<int>(info.output_height);
  // Set aside but filled row by row, so a forged size costs no more than the rows decoded before
  // the first damage.
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  if (info.output_components != 3 || !TryAllocate([&] { pixels.rgba.reserve(rowBytes * height); }) ||
      !TryAllocate([&] { row.resize(static_cast<size_t>(width) * 3); })) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  pixels.width = width;
  pixels.height = height;
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    const size_t end = pixels.rgba.size();
    pixels.rgba.resize(end + rowBytes);
    uint8_t* out = pixels.rgba.data() + end;
    for (int x = 0; x < width; ++x) {
      out[x * 4 + 0] = row[x * 3 + 0];
      out[x * 4 + 1] = row[x * 3 + 1];
      out[x * 4 + 2] = row[x * 3 + 2];
      out[x * 4 + 3] = 255;
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

std::shared_ptr<ImagePixels> DecodeJpeg(const std::vector<uint8_t>& bytes) {
  auto pixels = std::make_shared<ImagePixels>();
  std::vector<uint8_t> row;
  if (!ReadJpeg(bytes, *pixels, row)) return nullptr;
  return pixels;
}

}  // namespace kit
