#include "tests/kit/ogg_fixture.h"

#include <ogg/ogg.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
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

// A stream's packets, as read back from its pages.
struct Packet {
  std::string bytes;
  ogg_int64_t granule;
  bool last;
};

std::vector<Packet> StreamPackets(const std::string& file) {
  std::vector<Packet> packets;
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0);
  for (const Page& page : Pages(file)) {
    unsigned char* header = reinterpret_cast<unsigned char*>(const_cast<char*>(file.data())) + page.at;
    ogg_page view{header, static_cast<long>(page.headerBytes), header + page.headerBytes,
                  static_cast<long>(page.bodyBytes)};
    if (packets.empty()) ogg_stream_reset_serialno(&stream, ogg_page_serialno(&view));
    ogg_stream_pagein(&stream, &view);
    ogg_packet packet;
    while (ogg_stream_packetout(&stream, &packet) == 1)
      packets.push_back({std::string(reinterpret_cast<const char*>(packet.packet), static_cast<size_t>(packet.bytes)),
                         packet.granulepos, packet.e_o_s != 0});
  }
  ogg_stream_clear(&stream);
  return packets;
}

// The packets laid out in pages as the encoder lays them: the identification header on a page of
// its own, the other two headers on the next pages, then the audio.
std::string PagePackets(int serial, std::vector<Packet>& packets) {
  std::string out;
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);
  ogg_page page;
  auto append = [&out, &page] {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
  };
  for (size_t i = 0; i < packets.size(); ++i) {
    ogg_packet packet{};
    packet.packet = reinterpret_cast<unsigned char*>(packets[i].bytes.data());
    packet.bytes = static_cast<long>(packets[i].bytes.size());
    packet.b_o_s = i == 0;
    packet.e_o_s = packets[i].last;
    packet.granulepos = packets[i].granule;
    packet.packetno = static_cast<ogg_int64_t>(i);
    ogg_stream_packetin(&stream, &packet);
    if (i == 0 || i == 2) {
      while (ogg_stream_flush(&stream, &page)) append();
    } else if (i > 2) {
      while (ogg_stream_pageout(&stream, &page)) append();
    }
  }
  while (ogg_stream_flush(&stream, &page)) append();
  ogg_stream_clear(&stream);
  return out;
}

// Writes the serial number into every page.
void Renumber(std::string& file, uint32_t serial) {
  for (const Page& page : Pages(file))
    for (size_t i = 0; i < 4; ++i) file[page.at + 14 + i] = static_cast<char>(serial >> (8 * i));
}

}  // namespace

std::string OggStreamOfText(const std::string& text, int serial) {
  std::vector<Packet> packets = {{text, 0, true}};
  return PagePackets(serial, packets);
}

std::string ChainedCopies(const std::string& stream, int copies) {
  std::string file;
  std::string copy = stream;
  for (int i = 1; i <= copies; ++i) {
    Renumber(copy, static_cast<uint32_t>(i));
    ResealPages(copy);
    file += copy;
  }
  return file;
}

std::string ToneWithComment(size_t bytes) {
  std::vector<Packet> packets = StreamPackets(ToneBytes(0.1));
  if (packets.size() < 3) return "";
  // The comment header: its mark, the vendor's name, the number of comments and each comment, all
  // lengths 32 bits little-endian, then the framing bit.
  const std::string vendor = "veltrane tests";
  std::string& header = packets[1].bytes;
  auto number = [&header](size_t value) {
    for (int i = 0; i < 4; ++i) header += static_cast<char>(value >> (8 * i));
  };
  header = "\x03vorbis";
  number(vendor.size());
  header += vendor;
  number(1);
  number(bytes + 9);
  header += "COVERART=";
  header.append(bytes, 'A');
  header += '\x01';
  return PagePackets(1, packets);
}

size_t HeaderPageBytes(const std::string& file) {
  std::map<uint32_t, int> packetsDone;  // of each stream, by serial number
  size_t bytes = 0;
  for (const Page& page : Pages(file)) {
    uint32_t serial = 0;
    std::memcpy(&serial, file.data() + page.at + 14, 4);
    int& done = packetsDone[serial];
    if (file[page.at + 5] & 2) done = 0;  // a stream begins
    if (done >= 3) continue;
    bytes += page.headerBytes + page.bodyBytes;
    for (size_t segment = page.at + 27; segment < page.at + page.headerBytes; ++segment)
      if (static_cast<uint8_t>(file[segment]) < 255) ++done;
  }
  return bytes;
}

std::string ToneWithHeaderPages(size_t bytes) {
  // Each comment byte adds a header byte, and now and then a byte or a page header of layout: the
  // header pages grow with the comment in steps of a byte or a few, so a few tries either reach the
  // size or show that it lies in a step.
  const size_t bare = HeaderPageBytes(ToneWithComment(0));
  if (bare > bytes) return "";
  size_t comment = bytes - bare;
  for (int tries = 0; tries < 16; ++tries) {
    std::string file = ToneWithComment(comment);
    const size_t made = HeaderPageBytes(file);
    if (made == bytes) return file;
    comment = made > bytes ? comment - (made - bytes) : comment + (bytes - made);
  }
  return "";
}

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

std::string ChainedTones(const std::vector<ToneLink>& links) {
  std::string file;
  int serial = 0;
  for (const ToneLink& link : links) {
    const int rate = link.rate;
    const std::string bytes = assetgen::EncodeOggVorbis(
        link.channels, rate, static_cast<int>(link.seconds * rate), 0.4f, ++serial,
        [rate](int frame, int) { return 0.5f * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * frame / rate)); });
    if (bytes.empty()) return "";
    file += bytes;
  }
  return file;
}

std::string ToneBytes(double seconds, int rate, int channels) { return ChainedTones({{seconds, rate, channels}}); }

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
