/*
 * Writes Vorbis-in-Ogg test files, and cuts or measures files on disk. WriteOgg sets up the
 * libvorbis encoder at VBR quality 0.4 and puts the three header packets on their own flushed
 * pages. It then feeds audio frames from the sample callback in chunks of 1024, draining finished
 * blocks into Ogg pages after each chunk. Telling the encoder that zero frames were written ends
 * the stream; a last drain and flush write the remaining pages before every encoder structure is
 * cleared. WriteTone uses it to write a 440 Hz sine, and TruncateFile and FileSize let tests
 * damage and inspect the result.
 */
#include "tests/sound/ogg_fixture.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

// Writes one Ogg page as its header bytes followed by its body bytes; the byte counts fwrite
// returns are not checked.
void WritePage(std::FILE* file, const ogg_page& page) {
  std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file);
  std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file);
}

}  // namespace

bool WriteOgg(const std::string& path, int rate, int channels, int frames,
              const std::function<float(int, int)>& sample) {
  vorbis_info info;
  vorbis_info_init(&info);
  // This is checked before the file is opened, so a rate or channel count the encoder rejects
  // leaves no file behind.
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) {
    vorbis_info_clear(&info);
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // The serial number is fixed at 1 because the file holds a single logical stream.
  ogg_stream_init(&stream, 1);
  ogg_packet header, commentHeader, codeHeader;
  // The identification, comment and codebook headers must come before any audio packet; the flush
  // below puts them on pages of their own before audio begins.
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) WritePage(file, page);

  // Encodes whatever the encoder has been given so far and writes the full pages.
  auto drain = [&] {
    // blockout returns 1 while a full block is ready. Each block is analysed and handed to the
    // bitrate manager, which may then release zero or more packets.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) WritePage(file, page);
      }
    }
  };
  constexpr int kChunk = 1024;
  // Example: 2500 frames are fed as chunks of 1024, 1024 and 452; with zero frames the loop never
  // runs and only the end of stream follows the headers.
  for (int start = 0; start < frames; start += kChunk) {
    const int count = std::min(kChunk, frames - start);
    // The buffer holds one float array per channel. The callback gets the frame index counted from
    // the start of the whole clip, not from the chunk.
    float** buffer = vorbis_analysis_buffer(&dsp, count);
    for (int c = 0; c < channels; ++c)
      for (int i = 0; i < count; ++i) buffer[c][i] = sample(start + i, c);
    vorbis_analysis_wrote(&dsp, count);
    drain();
  }
  // No more samples: the encoder ends the stream.
  vorbis_analysis_wrote(&dsp, 0);
  // The final drain emits the last packets, including the end-of-stream one; the flush then writes
  // the partial page that pageout holds back.
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) WritePage(file, page);
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  // The result also depends on the close, so a failure while flushing buffered writes is reported
  // as false.
  return std::fclose(file) == 0;
}

bool WriteTone(const std::string& path, double seconds, int rate, int channels) {
  // The frame count is truncated, not rounded: 1.5 s at 44100 Hz gives 66150 frames.
  const int frames = static_cast<int>(seconds * rate);
  return WriteOgg(path, rate, channels, frames, [rate](int frame, int) {
    // The channel argument is ignored, so every channel gets the same value: 2*pi*440*frame/rate
    // gives a 440 Hz sine at amplitude 0.5.
    return 0.5f * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * frame / rate));
  });
}

// std::filesystem::resize_file throws filesystem_error if the file is missing or cannot be
// resized.
void TruncateFile(const std::string& path, long bytes) {
  std::filesystem::resize_file(path, static_cast<std::uintmax_t>(bytes));
}

// Throws filesystem_error if the file does not exist.
long FileSize(const std::string& path) { return static_cast<long>(std::filesystem::file_size(path)); }
