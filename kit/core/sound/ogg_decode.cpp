#include "kit/core/sound/ogg_decode.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "kit/core/base/file_read.h"
#include "kit/core/sound/ogg_check.h"

namespace kit {
namespace {

// Far longer than any sound the game ships; keeps a damaged length field from asking for gigabytes
// when a sound is decoded whole, or for a huge table of pieces when it is streamed.
constexpr ogg_int64_t kMaxFrames = 48000LL * 60 * 60;

// Far larger than any sound the game ships, and room for a player's own song of ten minutes and
// more with its cover art. A file is read whole and kept while it plays: a larger one would cost a
// longer freeze (a quarter of a second at 32 MB) and as much memory. A wild file is refused before
// it is read.
constexpr size_t kMaxFileBytes = size_t{32} << 20;

// What a sound card plays: above it, or as an int gone negative, playback would step through the
// frames by the thousand or backwards.
constexpr long kMinRateHz = 1;
constexpr long kMaxRateHz = 384000;

// The file's bytes, read once; the decoder reads them from memory, never from the disk again.
struct MemoryFile {
  std::vector<unsigned char> bytes;
  size_t at = 0;
};

size_t ReadMemory(void* buffer, size_t size, size_t count, void* source) {
  MemoryFile& file = *static_cast<MemoryFile*>(source);
  if (size == 0) return 0;
  const size_t items = std::min(count, (file.bytes.size() - file.at) / size);
  std::memcpy(buffer, file.bytes.data() + file.at, items * size);
  file.at += items * size;
  return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  MemoryFile& file = *static_cast<MemoryFile*>(source);
  const ogg_int64_t base = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? static_cast<ogg_int64_t>(file.at)
                                                : static_cast<ogg_int64_t>(file.bytes.size());
  const ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(file.bytes.size())) return -1;
  file.at = static_cast<size_t>(to);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->at); }

class OggFileStream final : public PcmStream {
 public:
  // The decoder keeps pointers into itself and into the file, so it is opened in place; null when
  // the bytes are not an Ogg Vorbis stream.
  static std::unique_ptr<OggFileStream> Open(std::vector<unsigned char> bytes, const std::string& path) {
    std::unique_ptr<OggFileStream> stream(new OggFileStream);
    stream->path_ = path;
    stream->file_.bytes = std::move(bytes);
    const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    if (ov_open_callbacks(&stream->file_, &stream->vf_, nullptr, 0, callbacks) != 0) return nullptr;
    stream->open_ = true;
    return stream;
  }
  ~OggFileStream() override {
    if (open_) ov_clear(&vf_);
  }
  OggFileStream(const OggFileStream&) = delete;
  OggFileStream& operator=(const OggFileStream&) = delete;

  // Empty when the stream can be played, else why not. Every stream of a chained file has the
  // first one's rate and channels (OggCheck).
  std::string LayoutProblem() {
    const ogg_int64_t total = ov_pcm_total(&vf_, -1);
    const vorbis_info* info = ov_info(&vf_, 0);
    if (total < 0 || total > kMaxFrames || !info || info->channels <= 0) return "unsupported stream layout";
    if (info->rate < kMinRateHz || info->rate > kMaxRateHz) {
      return "sample rate " + std::to_string(info->rate) + " Hz is outside " + std::to_string(kMinRateHz) + " to " +
             std::to_string(kMaxRateHz) + " Hz";
    }
    rate_ = static_cast<int>(info->rate);
    right_ = info->channels > 1 ? 1 : 0;
    frames_ = static_cast<size_t>(total);
    return "";
  }

  int SampleRate() const override { return rate_; }
  size_t FrameCount() const override { return frames_; }

  bool Read(size_t first, size_t frames, float* out) override {
    size_t done = 0;
    if (!failed_) done = Decode(first, frames, out);
    std::fill(out + 2 * done, out + 2 * frames, 0.0f);
    return !failed_;
  }

 private:
  OggFileStream() = default;

  // Decodes into out as far as the data allows; the frames done. A failed seek or read leaves the
  // decoder in a state where the next call into it may divide by zero (a damaged set-up header
  // passes the page checks and fails only here), so it is the stream's last: it is silent from
  // there, and one line says so.
  size_t Decode(size_t first, size_t frames, float* out) {
    bool ok = first == position_ || ov_pcm_seek(&vf_, static_cast<ogg_int64_t>(first)) == 0;
    position_ = first;
    size_t done = 0;
    while (ok && done < frames) {
      float** pcm = nullptr;
      const int want = static_cast<int>(std::min<size_t>(frames - done, 4096));
      const long got = ov_read_float(&vf_, &pcm, want, nullptr);
      if (got <= 0) {
        // A stream that ends before its stated length is damaged as well.
        ok = got == 0 && position_ >= FrameCount();
        break;
      }
      for (long i = 0; i < got; ++i) {
        out[2 * (done + static_cast<size_t>(i))] = pcm[0][i];
        out[2 * (done + static_cast<size_t>(i)) + 1] = pcm[right_][i];
      }
      done += static_cast<size_t>(got);
      position_ += static_cast<size_t>(got);
    }
    if (!ok) {
      failed_ = true;
      std::fprintf(stderr, "veltrane: sound \"%s\" is damaged %.2f s in; it is silent from there\n", path_.c_str(),
                   static_cast<double>(first + done) / rate_);
    }
    return done;
  }

  std::string path_;
  MemoryFile file_;
  OggVorbis_File vf_{};
  bool open_ = false;
  bool failed_ = false;
  int rate_ = 0;
  int right_ = 0;  // the channel heard on the right: the second, or the only one
  size_t frames_ = 0;
  // Unknown at first, so the first read seeks: opened, the decoder may stand at the start of a
  // chain's second stream (when the first one's audio fits one page) instead of the first.
  size_t position_ = SIZE_MAX;
};

}  // namespace

std::unique_ptr<PcmStream> OpenOggFile(const std::string& path, std::string* error) {
  std::vector<unsigned char> bytes;
  OggCheck check;
  const ReadCheck checkSoFar = [&check](std::vector<unsigned char>& read, std::string* why) {
    return check.Take(read, why);
  };
  if (!ReadWholeFile(path, kMaxFileBytes, &bytes, error, checkSoFar) || !check.Finish(bytes, error)) return nullptr;
  std::unique_ptr<OggFileStream> stream = OggFileStream::Open(std::move(bytes), path);
  if (!stream) {
    *error = "not an Ogg Vorbis stream";
    return nullptr;
  }
  *error = stream->LayoutProblem();
  if (!error->empty()) return nullptr;
  return stream;
}

std::shared_ptr<const PcmClip> DecodeOggFile(const std::string& path, std::string* error) {
  const std::unique_ptr<PcmStream> stream = OpenOggFile(path, error);
  if (!stream) return nullptr;
  auto clip = std::make_shared<PcmClip>();
  clip->sampleRate = stream->SampleRate();
  clip->samples.resize(2 * stream->FrameCount());
  if (!stream->Read(0, stream->FrameCount(), clip->samples.data())) {
    *error = "damaged audio data";
    return nullptr;
  }
  return clip;
}

}  // namespace kit
