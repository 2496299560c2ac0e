#include "kit/core/ogg_decode.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>

namespace kit {
namespace {

// Longer than any sound the game ships; keeps a damaged length field from asking for gigabytes.
constexpr ogg_int64_t kMaxFrames = 48000LL * 60 * 10;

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

}  // namespace

std::shared_ptr<const PcmClip> DecodeOggFile(const std::string& path, std::string* error) {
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
  const ov_callbacks callbacks{ReadFile, SeekFile, CloseFile, TellFile};
  OggVorbis_File vf;
  // On failure the decoder leaves the file open.
  if (ov_open_callbacks(file, &vf, nullptr, 0, callbacks) != 0) {
    std::fclose(file);
    *error = "not an Ogg Vorbis stream";
    return nullptr;
  }
  auto clip = std::make_shared<PcmClip>();
  const vorbis_info* info = ov_info(&vf, -1);
  const ogg_int64_t total = ov_pcm_total(&vf, -1);
  if (!info || info->rate <= 0 || info->channels <= 0 || total < 0 || total > kMaxFrames) {
    *error = "unsupported stream layout";
  } else {
    clip->sampleRate = static_cast<int>(info->rate);
    clip->samples.reserve(static_cast<size_t>(total) * 2);
    for (;;) {
      float** pcm = nullptr;
      int section = 0;
      const long frames = ov_read_float(&vf, &pcm, 1024, &section);
      if (frames == 0) break;
      if (frames < 0) {
        *error = "damaged audio data";
        break;
      }
      // A chained file may change its layout between sections.
      const vorbis_info* part = ov_info(&vf, section);
      const int right = part && part->channels > 1 ? 1 : 0;
      for (long i = 0; i < frames; ++i) {
        clip->samples.push_back(pcm[0][i]);
        clip->samples.push_back(pcm[right][i]);
      }
      if (static_cast<ogg_int64_t>(clip->FrameCount()) > kMaxFrames) {
        *error = "unsupported stream layout";
        break;
      }
    }
  }
  ov_clear(&vf);
  if (!error->empty()) return nullptr;
  return clip;
}

}  // namespace kit
