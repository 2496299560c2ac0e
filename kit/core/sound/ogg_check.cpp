#include "kit/core/sound/ogg_check.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace kit {
namespace {

constexpr size_t kPageHeaderBytes = 27;
constexpr size_t kChecksumAt = 22;
constexpr int kHeaderPackets = 3;

bool Refuse(std::string* error, std::string reason) {
  *error = std::move(reason);
  return false;
}

// How many bits a count up to `value` takes.
int BitsFor(long value) {
  int bits = 0;
  for (; value > 0; value >>= 1) ++bits;
  return bits;
}

// The number of values of a codebook whose lookup is of type 1: the largest count whose
// dimensions-th power is at most the entries; none without dimensions, as the decoder has it.
size_t Lookup1Values(size_t entries, size_t dimensions) {
  if (dimensions == 0) return 0;
  auto fits = [&](size_t count) {
    size_t power = 1;
    for (size_t d = 0; d < dimensions && power <= entries; ++d) power *= count;
    return power <= entries;
  };
  size_t count = static_cast<size_t>(std::pow(static_cast<double>(entries), 1.0 / static_cast<double>(dimensions)));
  while (count > 0 && !fits(count)) --count;
  while (fits(count + 1)) ++count;
  return count;
}

}  // namespace

// A stream's three header packets, counted as its pages come. The identification header, which
// gives the layout, is read as the decoder reads it, and the set-up header's codebooks are counted
// before the decoder sees them. The comment and set-up headers of every later stream of a chain are
// read as well: the decoder reads those only while it opens the file, where one it cannot read
// leaves a little of its memory behind. Their pages must follow each other as the decoder needs.
class OggCheck::StreamHeaders {
 public:
  StreamHeaders(bool readAll, Codebooks& codebooks) : readAll_(readAll), codebooks_(codebooks) {
    vorbis_info_init(&info_);
    vorbis_comment_init(&comment_);
  }
  ~StreamHeaders() {
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  StreamHeaders(const StreamHeaders&) = delete;
  StreamHeaders& operator=(const StreamHeaders&) = delete;

  // Takes the stream's next page; why the stream is refused, or "".
  std::string Add(const ogg_page& page) {
    const long sequence = ogg_page_pageno(&page);
    if ((pages_ > 0 && sequence != nextSequence_) || (ogg_page_continued(&page) != 0) != inPacket_) return kNotVorbis;
    nextSequence_ = sequence + 1;
    ++pages_;
    const unsigned char* body = page.body;
    const int segments = page.header[kPageHeaderBytes - 1];
    for (int segment = 0; segment < segments && !Whole(); ++segment) {
      const unsigned char length = page.header[kPageHeaderBytes + segment];
      if (Gathered()) packet_.insert(packet_.end(), body, body + length);
      body += length;
      // A segment shorter than 255 bytes ends its packet.
      inPacket_ = length == 255;
      if (inPacket_) continue;
      std::string problem = EndPacket();
      if (!problem.empty()) return problem;
    }
    // The identification header fills the stream's first page, as the format has it: the decoder
    // looks for it there alone, and counts on a page of the stream after it.
    if (pages_ == 1 && (packets_ != 1 || inPacket_)) return kNotVorbis;
    return "";
  }
  bool Whole() const { return packets_ == kHeaderPackets; }
  long Rate() const { return info_.rate; }
  int Channels() const { return info_.channels; }

 private:
  static constexpr const char* kNotVorbis = "not an Ogg Vorbis stream";
  static constexpr int kSetUp = 2;

  bool Gathered() const { return packets_ == 0 || packets_ == kSetUp || readAll_; }
  bool Read() const { return packets_ == 0 || readAll_; }

  std::string EndPacket() {
    std::string problem = packets_ == kSetUp ? CountCodebooks() : "";
    if (problem.empty() && Read()) {
      ogg_packet packet{};
      packet.packet = packet_.data();
      packet.bytes = static_cast<long>(packet_.size());
      packet.b_o_s = packets_ == 0;
      packet.packetno = packets_;
      if (vorbis_synthesis_headerin(&info_, &comment_, &packet) != 0) problem = kNotVorbis;
    }
    packet_.clear();
    ++packets_;
    return problem;
  }

  // Walks the set-up header's codebooks as the decoder will, adding them up; why they are refused,
  // or "". What does not parse is left for the decoder to refuse.
  std::string CountCodebooks() {
    oggpack_buffer bits;
    oggpack_readinit(&bits, packet_.data(), static_cast<int>(packet_.size()));
    oggpack_adv(&bits, 7 * 8);  // the packet type and "vorbis"
    const long books = oggpack_read(&bits, 8) + 1;
    for (long book = 0; book < books; ++book) {
      if (oggpack_read(&bits, 24) != 0x564342) return "";
      const long dimensions = oggpack_read(&bits, 16);
      const long entries = oggpack_read(&bits, 24);
      if (dimensions < 0 || entries < 0) return "";
      if (static_cast<size_t>(entries) > kMaxOggCodebookEntriesEach) {
        return "a codebook of more than " + std::to_string(kMaxOggCodebookEntriesEach) + " entries";
      }
      codebooks_.entries += static_cast<size_t>(entries);
      if (codebooks_.entries > kMaxOggCodebookEntries) {
        return "codebooks of more than " + std::to_string(kMaxOggCodebookEntries) + " entries";
      }
      if (oggpack_read(&bits, 1) == 1) {
        // Ordered: runs of codes of one length, each length one longer than the last.
        oggpack_adv(&bits, 5);
        long entry = 0;
        for (int run = 0; entry < entries; ++run) {
          const long count = oggpack_read(&bits, BitsFor(entries - entry));
          if (count < 0 || count > entries - entry || run > 32) return "";
          entry += count;
        }
      } else {
        const bool sparse = oggpack_read(&bits, 1) == 1;
        for (long entry = 0; entry < entries; ++entry)
          if (!sparse || oggpack_read(&bits, 1) == 1) oggpack_adv(&bits, 5);
      }
      const long lookup = oggpack_read(&bits, 4);
      if (lookup == 1 || lookup == 2) {
        codebooks_.values += static_cast<size_t>(entries) * static_cast<size_t>(dimensions);
        if (codebooks_.values > kMaxOggCodebookValues) {
          return "codebooks of more than " + std::to_string(kMaxOggCodebookValues) + " values";
        }
        oggpack_adv(&bits, 32 + 32);  // the least value and the step
        const long valueBits = oggpack_read(&bits, 4) + 1;
        oggpack_adv(&bits, 1);
        const size_t values = lookup == 1 ? Lookup1Values(static_cast<size_t>(entries), static_cast<size_t>(dimensions))
                                          : static_cast<size_t>(entries) * static_cast<size_t>(dimensions);
        const size_t used = static_cast<size_t>(oggpack_bits(&bits));
        if (used > 8 * packet_.size() || values * static_cast<size_t>(valueBits) > 8 * packet_.size() - used) return "";
        oggpack_adv(&bits, static_cast<long>(values) * valueBits);
      } else if (lookup != 0) {
        return "";
      }
    }
    return "";
  }

  const bool readAll_;
  Codebooks& codebooks_;
  vorbis_info info_;
  vorbis_comment comment_;
  // Gathered here rather than by the Ogg library, which grows its buffer a page at a time and so
  // copies a header of many pages over and over.
  std::vector<unsigned char> packet_;
  bool inPacket_ = false;
  int packets_ = 0;
  int pages_ = 0;
  long nextSequence_ = 0;
};

OggCheck::OggCheck() = default;
OggCheck::~OggCheck() = default;

bool OggCheck::Take(std::vector<unsigned char>& bytes, std::string* error) {
  while (checked_ < bytes.size()) {
    unsigned char* page = bytes.data() + checked_;
    const size_t left = bytes.size() - checked_;
    if (std::memcmp(page, "OggS", std::min<size_t>(left, 4)) != 0) return Refuse(error, "damaged Ogg page");
    if (left < kPageHeaderBytes || left < kPageHeaderBytes + page[kPageHeaderBytes - 1]) return true;
    const size_t pageHeaderBytes = kPageHeaderBytes + page[kPageHeaderBytes - 1];
    size_t bodyBytes = 0;
    for (size_t segment = kPageHeaderBytes; segment < pageHeaderBytes; ++segment) bodyBytes += page[segment];
    if (left < pageHeaderBytes + bodyBytes) return true;
    ogg_page view{page, static_cast<long>(pageHeaderBytes), page + pageHeaderBytes, static_cast<long>(bodyBytes)};
    unsigned char stored[4];
    std::memcpy(stored, page + kChecksumAt, sizeof stored);
    // Writes the checksum the page should have over the one it has: the same bytes when intact.
    ogg_page_checksum_set(&view);
    if (std::memcmp(stored, page + kChecksumAt, sizeof stored) != 0) return Refuse(error, "damaged Ogg page");
    // The decoder drops the pages of any other version of the format, leaving a stream without them.
    if (ogg_page_version(&view) != 0) return Refuse(error, "damaged Ogg page");

    const int serial = ogg_page_serialno(&view);
    if (ogg_page_bos(&view)) {
      if (inStream_) return Refuse(error, "its streams are interleaved, not one after another");
      if (serials_.size() == kMaxOggStreams) {
        return Refuse(error, "chained from more than " + std::to_string(kMaxOggStreams) + " streams");
      }
      if (std::find(serials_.begin(), serials_.end(), serial) != serials_.end()) {
        return Refuse(error, "two of its streams have one serial number");
      }
      headers_ = std::make_unique<StreamHeaders>(!serials_.empty(), codebooks_);
      serials_.push_back(serial);
      inStream_ = true;
    } else if (!inStream_ || serial != serials_.back()) {
      return Refuse(error, "damaged Ogg page");
    }
    if (headers_) {
      headerBytes_ += pageHeaderBytes + bodyBytes;
      if (headerBytes_ > kMaxOggHeaderBytes) {
        return Refuse(error, "more than " + std::to_string(kMaxOggHeaderBytes >> 20) + " MB of headers");
      }
      std::string problem = headers_->Add(view);
      if (!problem.empty()) return Refuse(error, std::move(problem));
      // The first page has given the stream's layout.
      if (serials_.size() == 1) {
        rate_ = headers_->Rate();
        channels_ = headers_->Channels();
      } else if (headers_->Rate() != rate_ || headers_->Channels() != channels_) {
        return Refuse(error, "its chained streams differ in sample rate or channels");
      }
      if (headers_->Whole()) headers_.reset();
    }
    if (ogg_page_eos(&view)) {
      if (headers_) return Refuse(error, "not an Ogg Vorbis stream");
      inStream_ = false;
    }
    checked_ += pageHeaderBytes + bodyBytes;
  }
  return true;
}

bool OggCheck::Finish(const std::vector<unsigned char>& bytes, std::string* error) const {
  if (checked_ < bytes.size() || inStream_ || serials_.empty()) return Refuse(error, "the file is cut short");
  return true;
}

}  // namespace kit
