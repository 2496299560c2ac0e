#include "tests/kit/ogg_fixture.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "tools/assetgen/ogg_writer.h"

namespace {

struct Page {
  size_t at;
  size_t headerBytes;
  size_t bodyBytes;
};

std::vector<Page> Pages(const std::string& file) {
  std::vector<Page> pages;
  size_t at = 0;
  while (at + 27 <= file.size()) {
    const size_t headerBytes = 27 + static_cast<uint8_t>(file[at + 26]);
    if (at + headerBytes > file.size()) break;
    size_t bodyBytes = 0;
    for (size_t segment = at + 27; segment < at + headerBytes; ++segment)
      bodyBytes += static_cast<uint8_t>(file[segment]);
    pages.push_back({at, headerBytes, bodyBytes});
    at += headerBytes + bodyBytes;
  }
  return pages;
}

// Where each byte of header packet `packet` (0 identification, 1 comment, 2 set-up) lies in the
// file; a packet may run across pages.
std::vector<size_t> HeaderPacketBytes(const std::string& file, int packet) {
  std::vector<size_t> bytes;
  int current = 0;
  for (const Page& page : Pages(file)) {
    size_t body = page.at + page.headerBytes;
    for (size_t segment = page.at + 27; segment < page.at + page.headerBytes; ++segment) {
      const size_t length = static_cast<uint8_t>(file[segment]);
      for (size_t i = 0; i < length; ++i)
        if (current == packet) bytes.push_back(body + i);
      body += length;
      if (length < 255 && current++ == packet) return bytes;
    }
  }
  return {};
}

}  // namespace

void ResealPages(std::string& file) {
  for (const Page& page : Pages(file)) {
    if (page.at + page.headerBytes + page.bodyBytes > file.size()) break;
    unsigned char* header = reinterpret_cast<unsigned char*>(&file[page.at]);
    ogg_page view{header, static_cast<long>(page.headerBytes), header + page.headerBytes,
                  static_cast<long>(page.bodyBytes)};
    ogg_page_checksum_set(&view);
  }
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

bool WriteOgg(const std::string& path, int rate, int channels, int frames,
              const std::function<float(int, int)>& sample) {
  const std::string bytes = assetgen::EncodeOggVorbis(channels, rate, frames, 0.4f, 1, sample);
  return !bytes.empty() && WriteFileBytes(path, bytes);
}

std::string ToneBytes(double seconds, int rate, int channels) {
  const int frames = static_cast<int>(seconds * rate);
  return assetgen::EncodeOggVorbis(channels, rate, frames, 0.4f, 1, [rate](int frame, int) {
    return 0.5f * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * frame / rate));
  });
}

bool WriteTone(const std::string& path, double seconds, int rate, int channels) {
  const std::string bytes = ToneBytes(seconds, rate, channels);
  return !bytes.empty() && WriteFileBytes(path, bytes);
}

std::string ToneWithBrokenCodebook(double seconds) {
  std::string file = ToneBytes(seconds);
  const std::vector<size_t> setup = HeaderPacketBytes(file, 2);
  if (setup.size() < 8) return "";
  // The set-up header's fields are bit-packed, least significant bit first.
  size_t at = 8 * 8;  // past "\x05vorbis" and the codebook count
  auto bit = [&](size_t i) { return i / 8 < setup.size() && (file[setup[i / 8]] >> (i % 8) & 1) != 0; };
  auto read = [&](int bits) {
    uint64_t value = 0;
    for (int i = 0; i < bits; ++i) value |= static_cast<uint64_t>(bit(at++)) << i;
    return value;
  };
  auto clear = [&](size_t i) { file[setup[i / 8]] = static_cast<char>(file[setup[i / 8]] & ~(1 << i % 8)); };
  // Walks the codebooks and breaks the last: the decoder builds them in order and, when one fails,
  // keeps the ones before and leaves it and the rest empty.
  const int books = static_cast<int>(static_cast<uint8_t>(file[setup[7]])) + 1;
  std::vector<size_t> lengths;  // where the last codebook's code lengths lie
  for (int book = 0; book < books; ++book) {
    if (read(24) != 0x564342) return "";
    const uint64_t dimensions = read(16), entries = read(24);
    if (dimensions == 0 || read(1) != 0) return "";  // ordered: the encoder writes none
    const bool sparse = read(1) != 0;
    lengths.clear();
    for (uint64_t entry = 0; entry < entries; ++entry) {
      if (sparse && read(1) == 0) continue;
      lengths.push_back(at);
      at += 5;
    }
    const uint64_t lookup = read(4);
    if (lookup == 0) continue;
    read(32);
    read(32);
    const int valueBits = static_cast<int>(read(4)) + 1;
    read(1);
    uint64_t values = entries * dimensions;
    if (lookup == 1) {
      // The largest count whose dimensions-th power is at most the entries.
      auto fits = [&](uint64_t count) {
        uint64_t power = 1;
        for (uint64_t d = 0; d < dimensions && power <= entries; ++d) power *= count;
        return power <= entries;
      };
      values = 1;
      while (fits(values + 1)) ++values;
    }
    at += values * static_cast<uint64_t>(valueBits);
  }
  // Every code one bit long: more codes than one bit can tell apart, yet the header still parses.
  if (lengths.size() < 3) return "";
  for (size_t length : lengths)
    for (size_t i = 0; i < 5; ++i) clear(length + i);
  ResealPages(file);
  return file;
}

std::string ToneWithRate(double seconds, uint32_t rate) {
  std::string file = ToneBytes(seconds);
  const std::vector<size_t> id = HeaderPacketBytes(file, 0);
  // After "\x01vorbis", the version (32 bits) and the channel count (8): the rate, little-endian.
  for (size_t i = 0; i < 4; ++i) file[id.at(12 + i)] = static_cast<char>(rate >> (8 * i));
  ResealPages(file);
  return file;
}

void TruncateFile(const std::string& path, long bytes) {
  std::filesystem::resize_file(path, static_cast<std::uintmax_t>(bytes));
}

long FileSize(const std::string& path) { return static_cast<long>(std::filesystem::file_size(path)); }

namespace {

// The bytes a page holding one packet of `length` bytes (at most kMaxOnePage) takes.
constexpr size_t kMaxOnePage = 254 * 255 + 254;
size_t OnePageBytes(size_t length) { return 27 + length / 255 + 1 + length; }

// The longest packet, from `length` up to kMaxOnePage, whose page grows by at most `room` bytes.
size_t LongestWithin(size_t length, size_t room) {
  size_t longest = length;
  size_t step = kMaxOnePage - length;
  while (step > 0) {
    if (longest + step <= kMaxOnePage && OnePageBytes(longest + step) - OnePageBytes(length) <= room) {
      longest += step;
    } else {
      step /= 2;
    }
  }
  return longest;
}

void AppendPage(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

std::string ToneOfSize(double seconds, size_t bytes) {
  const std::string tone = ToneBytes(seconds);
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(tone.size()));
  std::copy(tone.begin(), tone.end(), buffer);
  ogg_sync_wrote(&sync, static_cast<long>(tone.size()));
  ogg_stream_state in;
  ogg_stream_init(&in, 1);
  vorbis_info info;
  vorbis_info_init(&info);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  struct Packet {
    std::vector<unsigned char> data;
    ogg_int64_t granule;
  };
  std::vector<Packet> packets;
  ogg_page page;
  ogg_packet packet;
  while (ogg_sync_pageout(&sync, &page) == 1) {
    ogg_stream_pagein(&in, &page);
    while (ogg_stream_packetout(&in, &packet) == 1) {
      if (packets.size() < 3) vorbis_synthesis_headerin(&info, &comment, &packet);
      packets.push_back({{packet.packet, packet.packet + packet.bytes}, packet.granulepos});
    }
  }
  // Each audio packet after the first adds a quarter of its own block and of the one before; the
  // last keeps the stream's own end.
  long previousBlock = 0;
  ogg_int64_t granule = 0;
  for (size_t i = 3; i < packets.size(); ++i) {
    ogg_packet view{packets[i].data.data(), static_cast<long>(packets[i].data.size()), 0, 0, 0, 0};
    const long block = vorbis_packet_blocksize(&info, &view);
    if (previousBlock > 0) granule += previousBlock / 4 + block / 4;
    previousBlock = block;
    if (i + 1 < packets.size()) packets[i].granule = granule;
  }
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  ogg_stream_clear(&in);
  ogg_sync_clear(&sync);
  if (packets.size() < 4) return "";

  size_t total = 0;
  std::vector<size_t> lengths;
  ogg_stream_state out;
  ogg_stream_init(&out, 1);
  std::string file;
  for (size_t i = 0; i < 3; ++i) {
    ogg_packet header{packets[i].data.data(), static_cast<long>(packets[i].data.size()), i == 0, 0, 0,
                      static_cast<ogg_int64_t>(i)};
    ogg_stream_packetin(&out, &header);
  }
  while (ogg_stream_flush(&out, &page)) AppendPage(file, page);
  total = file.size();
  for (size_t i = 3; i < packets.size(); ++i) total += OnePageBytes(packets[i].data.size());
  if (total > bytes) {
    ogg_stream_clear(&out);
    return "";
  }
  // Grows the packets in turn by as much as the bytes left allow; a page that cannot grow by the
  // last byte (its lacing would grow by two) leaves it to the next.
  size_t left = bytes - total;
  for (size_t i = 3; i < packets.size(); ++i) {
    const size_t length = packets[i].data.size();
    const size_t longer = LongestWithin(length, left);
    left -= OnePageBytes(longer) - OnePageBytes(length);
    packets[i].data.resize(longer);
  }
  for (size_t i = 3; i < packets.size(); ++i) {
    ogg_packet audio{packets[i].data.data(), static_cast<long>(packets[i].data.size()), 0, i + 1 == packets.size(),
                     packets[i].granule, static_cast<ogg_int64_t>(i)};
    ogg_stream_packetin(&out, &audio);
    while (ogg_stream_flush(&out, &page)) AppendPage(file, page);
  }
  ogg_stream_clear(&out);
  return left == 0 ? file : "";
}
