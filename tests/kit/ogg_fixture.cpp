#include "tests/kit/ogg_fixture.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <algorithm>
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

// A set-up header's codebook: where its code lengths lie, in bits from the packet's start (its
// fields are packed least significant bit first), and what the decoder holds for it.
struct Codebook {
  std::vector<size_t> lengths;
  size_t end;
  size_t entries;
  size_t values;  // entries times dimensions when it has a lookup, else none
};

class PacketBits {
 public:
  PacketBits(const std::string& packet, size_t at) : packet_(packet), at_(at) {}
  uint64_t Read(int bits) {
    uint64_t value = 0;
    for (int i = 0; i < bits; ++i, ++at_)
      if (at_ / 8 < packet_.size() && (packet_[at_ / 8] >> (at_ % 8) & 1) != 0) value |= uint64_t{1} << i;
    return value;
  }
  void Skip(uint64_t bits) { at_ += bits; }
  size_t At() const { return at_; }

 private:
  const std::string& packet_;
  size_t at_;
};

// The codebooks of a set-up header as the encoder writes them (unordered); empty for others.
std::vector<Codebook> Codebooks(const std::string& setup) {
  if (setup.size() < 8) return {};
  PacketBits bits(setup, 8 * 8);  // past "\x05vorbis" and the codebook count
  std::vector<Codebook> books(static_cast<uint8_t>(setup[7]) + size_t{1});
  for (Codebook& book : books) {
    if (bits.Read(24) != 0x564342) return {};
    const uint64_t dimensions = bits.Read(16);
    book.entries = bits.Read(24);
    if (dimensions == 0 || bits.Read(1) != 0) return {};
    const bool sparse = bits.Read(1) != 0;
    for (uint64_t entry = 0; entry < book.entries; ++entry) {
      if (sparse && bits.Read(1) == 0) continue;
      book.lengths.push_back(bits.At());
      bits.Skip(5);
    }
    const uint64_t lookup = bits.Read(4);
    book.values = lookup == 0 ? 0 : book.entries * dimensions;
    if (lookup != 0) {
      bits.Skip(32 + 32);
      const uint64_t valueBits = bits.Read(4) + 1;
      bits.Skip(1);
      uint64_t stored = book.values;
      if (lookup == 1) {
        // The largest count whose dimensions-th power is at most the entries.
        auto fits = [&](uint64_t count) {
          uint64_t power = 1;
          for (uint64_t d = 0; d < dimensions && power <= book.entries; ++d) power *= count;
          return power <= book.entries;
        };
        stored = 1;
        while (fits(stored + 1)) ++stored;
      }
      bits.Skip(stored * valueBits);
    }
    book.end = bits.At();
  }
  return books;
}

// The set-up header with codebooks of the `added` numbers of entries after its own, nothing using
// them: codes of lengths that make a whole code tree, written in order, and with values, one value
// of 8 bits for each code. "" when the header would hold more than 256 codebooks.
std::string WithCodebooks(const std::string& setup, const std::vector<size_t>& added, bool values) {
  const std::vector<Codebook> books = Codebooks(setup);
  if (books.empty() || books.size() + added.size() > 256) return "";
  oggpack_buffer out;
  oggpack_writeinit(&out);
  auto copy = [&](size_t from, size_t to) {
    PacketBits bits(setup, from);
    for (size_t at = from; at < to; ++at) oggpack_write(&out, static_cast<unsigned long>(bits.Read(1)), 1);
  };
  auto bitsFor = [](size_t value) {
    int bits = 0;
    for (; value > 0; value >>= 1) ++bits;
    return bits;
  };
  copy(0, 7 * 8);
  oggpack_write(&out, books.size() + added.size() - 1, 8);
  copy(8 * 8, books.back().end);
  for (const size_t entries : added) {
    // A whole tree of n codes: 2^(k+1) - n of length k and the rest of length k + 1, 2^k <= n.
    int shortLength = 0;
    while (size_t{2} << shortLength <= entries) ++shortLength;
    const size_t shortCodes = (size_t{2} << shortLength) - entries;
    oggpack_write(&out, 0x564342, 24);
    oggpack_write(&out, 1, 16);  // dimensions
    oggpack_write(&out, entries, 24);
    oggpack_write(&out, 1, 1);  // ordered
    oggpack_write(&out, static_cast<unsigned long>(shortLength - 1), 5);
    oggpack_write(&out, shortCodes, bitsFor(entries));
    if (shortCodes < entries) oggpack_write(&out, entries - shortCodes, bitsFor(entries - shortCodes));
    oggpack_write(&out, values ? 2 : 0, 4);
    if (!values) continue;
    oggpack_write(&out, 0, 32);  // the least value
    oggpack_write(&out, 0, 32);  // the step
    oggpack_write(&out, 7, 4);   // 8 bits a value
    oggpack_write(&out, 0, 1);
    for (size_t value = 0; value < entries; ++value) oggpack_write(&out, 0, 8);
  }
  copy(books.back().end, 8 * setup.size());
  std::string result(reinterpret_cast<const char*>(oggpack_get_buffer(&out)), static_cast<size_t>(oggpack_bytes(&out)));
  oggpack_writeclear(&out);
  return result;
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

std::string WithFirstPagesJoined(const std::string& stream) {
  std::vector<Page> pages = Pages(stream);
  if (pages.size() < 3 || pages[0].headerBytes + pages[1].headerBytes - 27 > 27 + 255) return "";
  const Page& first = pages[0];
  const Page& second = pages[1];
  std::string joined = stream.substr(first.at, first.headerBytes);
  joined[26] = static_cast<char>(first.headerBytes - 27 + second.headerBytes - 27);
  joined += stream.substr(second.at + 27, second.headerBytes - 27);
  joined += stream.substr(first.at + first.headerBytes, first.bodyBytes);
  joined += stream.substr(second.at + second.headerBytes, second.bodyBytes);
  std::string rest = stream.substr(pages[2].at);
  // The later pages are numbered one lower, as they now follow one page fewer.
  for (const Page& page : Pages(rest)) {
    uint32_t sequence = 0;
    std::memcpy(&sequence, rest.data() + page.at + 18, 4);
    --sequence;
    std::memcpy(&rest[page.at + 18], &sequence, 4);
  }
  joined += rest;
  ResealPages(joined);
  return joined;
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
  std::vector<Packet> packets = StreamPackets(ToneBytes(seconds));
  if (packets.size() < 3) return "";
  std::string& setup = packets[2].bytes;
  // The decoder builds the codebooks in order and, when one fails, keeps the ones before and
  // leaves it and the rest empty: the last one is broken.
  const std::vector<Codebook> books = Codebooks(setup);
  if (books.empty() || books.back().lengths.size() < 3) return "";
  // Every code one bit long: more codes than one bit can tell apart, yet the header still parses.
  for (size_t length : books.back().lengths)
    for (size_t i = length; i < length + 5; ++i) setup[i / 8] = static_cast<char>(setup[i / 8] & ~(1 << i % 8));
  return PagePackets(1, packets);
}

std::string ToneWithRate(double seconds, uint32_t rate) {
  std::vector<Packet> packets = StreamPackets(ToneBytes(seconds));
  if (packets.empty()) return "";
  // After "\x01vorbis", the version (32 bits) and the channel count (8): the rate, little-endian.
  for (size_t i = 0; i < 4; ++i) packets[0].bytes.at(12 + i) = static_cast<char>(rate >> (8 * i));
  return PagePackets(1, packets);
}

std::string ToneWithCodebooks(const std::vector<size_t>& added, bool values) {
  std::vector<Packet> packets = StreamPackets(ToneBytes(0.1));
  if (packets.size() < 3) return "";
  packets[2].bytes = WithCodebooks(packets[2].bytes, added, values);
  return packets[2].bytes.empty() ? "" : PagePackets(1, packets);
}

std::string ToneWithCodebooksTotalling(size_t total, bool values) {
  const std::vector<Packet> packets = StreamPackets(ToneBytes(0.1));
  if (packets.size() < 3) return "";
  size_t made = 0;
  for (const Codebook& book : Codebooks(packets[2].bytes)) made += values ? book.values : book.entries;
  // Codebooks of 65536 entries and one of the rest, none of fewer than two.
  constexpr size_t kEach = size_t{1} << 16;
  const size_t left = total > made ? total - made : 0;
  std::vector<size_t> added(left / kEach, kEach);
  if (left % kEach != 0) added.push_back(left % kEach);
  if (added.empty() || (added.back() == 1 && added.size() < 2)) return "";
  if (added.back() == 1) {
    --added[added.size() - 2];
    ++added.back();
  }
  return ToneWithCodebooks(added, values);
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
