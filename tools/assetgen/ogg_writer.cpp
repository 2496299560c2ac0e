/*
 * Encodes samples to Ogg Vorbis in memory with libvorbis VBR, and reads such bytes back through
 * vorbisfile to find their peak. Encoding flushes the three header packets onto their own pages
 * first. It then feeds the samples in chunks, draining each chunk into packets and full pages,
 * marks the end of the stream and flushes the last page. The caller's serial fixes the stream id.
 */
#include "tools/assetgen/ogg_writer.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

void AppendPage(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

std::string EncodeOggVorbis(int channels, int rate, int frames, float quality, int serial,
                            const std::function<float(int frame, int channel)>& sample) {
  vorbis_info info;
  vorbis_info_init(&info);
  // If the settings are refused, only info has been set up, so it alone is cleared before
  // returning "".
  if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
    vorbis_info_clear(&info);
    return "";
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);

  std::string out;
  ogg_page page;
  ogg_packet header, headerComment, headerCode;
  // The flush puts the headers on pages of their own, so the first audio packet starts a fresh
  // page.
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);

  // Encodes whatever the encoder has been given so far and keeps the full pages.
  auto drain = [&] {
    // blockout returns 1 while a block is ready. Each block is analysed and handed to bitrate
    // management, which releases packets.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page)) AppendPage(out, page);
      }
    }
  };
  constexpr int kChunk = 4096;
  for (int start = 0; start < frames; start += kChunk) {
    // With 10000 frames, the chunks are 4096, 4096 and 1808. With 0 frames, no chunk runs and the
    // stream holds only headers.
    const int count = std::min(kChunk, frames - start);
    float** buffer = vorbis_analysis_buffer(&dsp, count);
    for (int c = 0; c < channels; ++c)
      for (int i = 0; i < count; ++i) buffer[c][i] = sample(start + i, c);
    vorbis_analysis_wrote(&dsp, count);
    drain();
  }
  // No more samples: the encoder ends the stream.
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);

  // Everything is cleared in reverse order of its set-up.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

namespace {

// A file in memory as vorbisfile reads it.
struct MemoryFile {
  const std::string* bytes;
  size_t at = 0;
};

// Copies as many bytes as are left, up to size × count, and advances the position. It returns
// whole items, so at the end it returns 0, which vorbisfile reads as end of file.
size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
  auto* file = static_cast<MemoryFile*>(source);
  const size_t n = std::min(size * count, file->bytes->size() - file->at);
  std::copy_n(file->bytes->data() + file->at, n, static_cast<char*>(out));
  file->at += n;
  return size ? n / size : 0;
}

}  // namespace

float DecodedPeak(const std::string& bytes) {
  MemoryFile file{&bytes};
  OggVorbis_File vf;
  // With no seek callback, vorbisfile treats the source as unseekable and reads it straight
  // through.
  const ov_callbacks callbacks{ReadMemory, nullptr, nullptr, nullptr};
  if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) return -1;
  float peak = 0;
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    // Returns frames per channel, 0 at the end, or a negative error; pcm points into the decoder's
    // own buffers.
    const long frames = ov_read_float(&vf, &pcm, 4096, &section);
    if (frames < 0) {
      peak = -1;
      break;
    }
    if (frames == 0) break;
    // The channel count is looked up for the current section, since a chained file may change it.
    const int channels = ov_info(&vf, section)->channels;
    for (int c = 0; c < channels; ++c)
      for (long i = 0; i < frames; ++i) peak = std::max(peak, std::fabs(pcm[c][i]));
  }
  ov_clear(&vf);
  return peak;
}

}  // namespace assetgen
