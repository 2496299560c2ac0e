#include "kit/core/sound/ogg_check.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cstring>

namespace kit {
namespace {

constexpr size_t kPageHeaderBytes = 27;
constexpr size_t kChecksumAt = 22;
constexpr int kHeaderPackets = 3;

bool Refuse(std::string* error, std::string reason) {
  *error = std::move(reason);
  return false;
}

}  // namespace

// A stream's three header packets, counted as its pages come. The identification header, which
// gives the layout, is read as the decoder reads it. So are the other two in every later stream of
// a chain: the decoder reads those only while it opens the file, where one it cannot read leaves a
// little of its memory behind. Their pages must follow each other as the decoder needs them to.
class OggCheck::StreamHeaders {
 public:
  explicit StreamHeaders(bool readAll) : readAll_(readAll) {
    vorbis_info_init(&info_);
    vorbis_comment_init(&comment_);
  }
  ~StreamHeaders() {
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  StreamHeaders(const StreamHeaders&) = delete;
  StreamHeaders& operator=(const StreamHeaders&) = delete;

  // Takes the stream's next page; false when it does not carry on from the last one or what it
  // completes is no Vorbis header.
  bool Add(const ogg_page& page) {
    const long sequence = ogg_page_pageno(&page);
    if ((pages_ > 0 && sequence != nextSequence_) || (ogg_page_continued(&page) != 0) != inPacket_) return false;
    nextSequence_ = sequence + 1;
    ++pages_;
    const unsigned char* body = page.body;
    const int segments = page.header[kPageHeaderBytes - 1];
    for (int segment = 0; segment < segments && !Whole(); ++segment) {
      const unsigned char length = page.header[kPageHeaderBytes + segment];
      if (packets_ == 0 || readAll_) packet_.insert(packet_.end(), body, body + length);
      body += length;
      // A segment shorter than 255 bytes ends its packet.
      inPacket_ = length == 255;
      if (!inPacket_ && !EndPacket()) return false;
    }
    // The decoder looks for the identification header on the stream's first page alone.
    return packets_ > 0;
  }
  bool Whole() const { return packets_ == kHeaderPackets; }
  long Rate() const { return info_.rate; }
  int Channels() const { return info_.channels; }

 private:
  bool EndPacket() {
    bool read = true;
    if (packets_ == 0 || readAll_) {
      ogg_packet packet{};
      packet.packet = packet_.data();
      packet.bytes = static_cast<long>(packet_.size());
      packet.b_o_s = packets_ == 0;
      packet.packetno = packets_;
      read = vorbis_synthesis_headerin(&info_, &comment_, &packet) == 0;
      packet_.clear();
    }
    ++packets_;
    return read;
  }

  const bool readAll_;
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

    const int serial = ogg_page_serialno(&view);
    if (ogg_page_bos(&view)) {
      if (inStream_) return Refuse(error, "its streams are interleaved, not one after another");
      if (serials_.size() == kMaxOggStreams) {
        return Refuse(error, "chained from more than " + std::to_string(kMaxOggStreams) + " streams");
      }
      if (std::find(serials_.begin(), serials_.end(), serial) != serials_.end()) {
        return Refuse(error, "two of its streams have one serial number");
      }
      headers_ = std::make_unique<StreamHeaders>(!serials_.empty());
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
      if (!headers_->Add(view)) return Refuse(error, "not an Ogg Vorbis stream");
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
