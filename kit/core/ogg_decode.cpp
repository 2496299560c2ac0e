#include "kit/core/ogg_decode.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>

namespace kit {
namespace {

// Far longer than any sound the game ships; keeps a damaged length field from asking for gigabytes
// when a sound is decoded whole, or for a huge table of pieces when it is streamed.
constexpr ogg_int64_t kMaxFrames = 48000LL * 60 * 60;

size_t ReadFile(void* buffer, size_t size, size_t count, void* file) {
  return std::fread(buffer, size, count, static_cast<std::FILE*>(file));
}

int SeekFile(void* file, ogg_int64_t offset, int whence) {
  return fseeko(static_cast<std::FILE*>(file), static_cast<off_t>(offset), whence);
}

int CloseFile(void* file) { return std::fclose(static_cast<std::FILE*>(file)); }

long TellFile(void* file) { return static_cast<long>(ftello(static_cast<std::FILE*>(file))); }

// The decoder plays around missing or damaged pages and stops quietly at a cut; a sound that is
// not whole is refused instead. Every byte must belong to a page with a good checksum, and the
// last page must close its stream.
bool PagesIntact(std::FILE* file, std::string* error) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  ogg_page page;
  bool damaged = false;
  bool lastEndsStream = false;
  for (;;) {
    char* buffer = ogg_sync_buffer(&sync, 8192);
    const size_t got = std::fread(buffer, 1, 8192, file);
    ogg_sync_wrote(&sync, static_cast<long>(got));
    int result;
    while (!damaged && (result = ogg_sync_pageout(&sync, &page)) != 0) {
      if (result < 0) damaged = true;
      else lastEndsStream = ogg_page_eos(&page) != 0;
    }
    if (damaged || got == 0) break;
  }
  const bool leftover = sync.fill > sync.returned;
  ogg_sync_clear(&sync);
  if (damaged) *error = "damaged Ogg page";
  else if (leftover || !lastEndsStream) *error = "the file is cut short";
  return error->empty();
}

class OggFileStream final : public PcmStream {
 public:
  // The decoder keeps pointers into itself, so it is opened in place; null when the file is not an
  // Ogg Vorbis stream (the file is then closed).
  static std::unique_ptr<OggFileStream> Open(std::FILE* file) {
    std::unique_ptr<OggFileStream> stream(new OggFileStream);
    const ov_callbacks callbacks{ReadFile, SeekFile, CloseFile, TellFile};
    if (ov_open_callbacks(file, &stream->vf_, nullptr, 0, callbacks) != 0) {
      // On failure the decoder leaves the file open.
      std::fclose(file);
      return nullptr;
    }
    stream->open_ = true;
    return stream;
  }
  ~OggFileStream() override {
    if (open_) ov_clear(&vf_);
  }
  OggFileStream(const OggFileStream&) = delete;
  OggFileStream& operator=(const OggFileStream&) = delete;

  bool LayoutSupported() {
    const vorbis_info* info = ov_info(&vf_, -1);
    const ogg_int64_t total = ov_pcm_total(&vf_, -1);
    if (!info || info->rate <= 0 || info->channels <= 0 || total < 0 || total > kMaxFrames) return false;
    rate_ = static_cast<int>(info->rate);
    frames_ = static_cast<size_t>(total);
    return true;
  }

  int SampleRate() const override { return rate_; }
  size_t FrameCount() const override { return frames_; }

  bool Read(size_t first, size_t frames, float* out) override {
    bool ok = true;
    if (first != position_) {
      ok = ov_pcm_seek(&vf_, static_cast<ogg_int64_t>(first)) == 0;
      position_ = ok ? first : kUnknown;
    }
    size_t done = 0;
    while (ok && done < frames) {
      float** pcm = nullptr;
      int section = 0;
      const int want = static_cast<int>(std::min<size_t>(frames - done, 4096));
      const long got = ov_read_float(&vf_, &pcm, want, &section);
      if (got <= 0) {
        // A stream that ends before its stated length leaves the rest silent, as a damaged one does.
        ok = got == 0 && first + done >= FrameCount();
        position_ = kUnknown;
        break;
      }
      // A chained file may change its layout between sections.
      const vorbis_info* part = ov_info(&vf_, section);
      const int right = part && part->channels > 1 ? 1 : 0;
      for (long i = 0; i < got; ++i) {
        out[2 * (done + static_cast<size_t>(i))] = pcm[0][i];
        out[2 * (done + static_cast<size_t>(i)) + 1] = pcm[right][i];
      }
      done += static_cast<size_t>(got);
      position_ += static_cast<size_t>(got);
    }
    std::fill(out + 2 * done, out + 2 * frames, 0.0f);
    return ok;
  }

 private:
  OggFileStream() = default;

  static constexpr size_t kUnknown = static_cast<size_t>(-1);
  OggVorbis_File vf_{};
  bool open_ = false;
  int rate_ = 0;
  size_t frames_ = 0;
  size_t position_ = 0;
};

}  // namespace

std::unique_ptr<PcmStream> OpenOggFile(const std::string& path, std::string* error) {
  error->clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    *error = "cannot open the file";
    return nullptr;
  }
  if (!PagesIntact(file, error) || std::fseek(file, 0, SEEK_SET) != 0) {
    if (error->empty()) *error = "cannot read the file";
    std::fclose(file);
    return nullptr;
  }
  std::unique_ptr<OggFileStream> stream = OggFileStream::Open(file);
  if (!stream) {
    *error = "not an Ogg Vorbis stream";
    return nullptr;
  }
  if (!stream->LayoutSupported()) {
    *error = "unsupported stream layout";
    return nullptr;
  }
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
