// An Ogg Vorbis file's structure, checked before the decoder sees it. The decoder plays around
// damage, keeps tables for every stream of a chain however many there are and reads headers of
// any size, so a file that is not whole, or would make it hold far more than a sound needs, is
// refused here: as its bytes come in, so a file whose start shows it unusable is not read whole.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kit {

// No sound the game ships is chained; a player's own music may join a few tracks into one file.
// The decoder keeps about 84 KB of tables for each stream of a chain.
constexpr size_t kMaxOggStreams = 64;
// The pages of every stream up to the one that ends its headers, all streams together: 4 KB in the
// game's own sounds, a few MB in a player's music that carries cover art.
constexpr size_t kMaxOggHeaderBytes = size_t{8} << 20;

// The decoder's tables for a codebook grow with its entries, and with its entries times its
// dimensions when it holds values: a set-up header of a few KB could ask for a gigabyte. The game's
// sounds have about 4,500 entries and 9,400 values; all the streams of a file together may have a
// million of each.
constexpr size_t kMaxOggCodebookEntries = size_t{1} << 20;
constexpr size_t kMaxOggCodebookValues = size_t{1} << 20;
// The decoder sorts a codebook's codes on the stack of the thread that decodes, 12 bytes a code:
// a codebook of a million codes overruns it. The game's largest has 625.
constexpr size_t kMaxOggCodebookEntriesEach = size_t{1} << 16;

// The file passes when every byte belongs to a page of the format's version 0 with a good checksum
// and the pages hold Ogg Vorbis streams one after another: at most kMaxOggStreams, each with a
// serial number of its own, each opening with its identification header alone on a page, then
// headers the Vorbis decoder accepts on pages in sequence, and closed by its last page; all at one
// sample rate and channel count, with at most kMaxOggHeaderBytes of header pages and codebooks
// within the bounds above.
class OggCheck {
 public:
  OggCheck();
  ~OggCheck();
  OggCheck(const OggCheck&) = delete;
  OggCheck& operator=(const OggCheck&) = delete;

  // Checks the pages that lie whole in the file's first bytes, past those checked already; false,
  // with the reason in *error, at the first fault. The checksums are checked in place: a page's
  // bytes change only when it is refused.
  bool Take(std::vector<unsigned char>& bytes, std::string* error);
  // Once the file is read whole: false when it ends inside a page or inside a stream.
  bool Finish(const std::vector<unsigned char>& bytes, std::string* error) const;

 private:
  class StreamHeaders;
  struct Codebooks {
    size_t entries = 0;
    size_t values = 0;
  };

  size_t checked_ = 0;  // bytes of the whole pages checked
  std::vector<int> serials_;  // of every stream begun
  bool inStream_ = false;  // the last stream begun is not closed yet
  std::unique_ptr<StreamHeaders> headers_;  // of that stream, until they are whole
  size_t headerBytes_ = 0;
  Codebooks codebooks_;  // of every stream's set-up header read
  long rate_ = 0;
  int channels_ = 0;
};

}  // namespace kit
