// Sound files made to cost: chains of many streams, streams that do not go together, headers of
// many megabytes. They are refused at load with one line, within little time and memory; a chain of
// a few streams of one layout and music with a few MB of cover art play whole.
#include <gtest/gtest.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kit/core/sound/ogg_decode.h"
#include "kit/core/sound/sound_mixer.h"
#include "kit/kit.h"
#include "tests/kit/ogg_fixture.h"

namespace {

constexpr int kMaxStreams = 64;
constexpr size_t kMaxHeaderBytes = size_t{8} << 20;
constexpr size_t kMaxCodebookEntries = size_t{1} << 20;
constexpr size_t kMaxCodebookValues = size_t{1} << 20;
constexpr size_t kMaxCodebookEntriesEach = size_t{1} << 16;

// Processor time of the calling thread: what a load costs the game's thread, however busy the
// machine is.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double StatusMb(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(line.find(':') + 1)) / 1024.0;
  return 0.0;
}

// What a call costs: processor time of this thread and how far the process's resident memory rose
// above where it stood.
struct Cost {
  double cpuMs;
  double peakMb;
};

template <typename Call>
Cost Measure(Call call) {
  // Memory freed before is handed back, so that what the call takes shows as a rise.
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from the memory in use
  const double startMb = StatusMb("VmRSS:");
  const double startMs = ThreadCpuMs();
  call();
  return {ThreadCpuMs() - startMs, StatusMb("VmHWM:") - startMb};
}

// The sanitizer's allocator copies a block on every resize and keeps what is freed for a while:
// under it, what a load costs tells nothing of the game's.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kCostsTell = false;
#else
constexpr bool kCostsTell = true;
#endif

long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// The frames of a file decoded whole; empty when it is refused.
std::vector<float> Decoded(const std::string& bytes, const std::string& path) {
  if (!WriteFileBytes(path, bytes)) return {};
  std::string error;
  const std::shared_ptr<const kit::PcmClip> clip = kit::DecodeOggFile(path, &error);
  std::remove(path.c_str());
  return clip ? clip->samples : std::vector<float>{};
}

struct CraftedOgg {
  const char* name;
  std::string (*make)();
  // Accepted: the streams it plays, one after another, each as decoded alone. Empty: refused, for a
  // reason that says `refusal`.
  std::vector<ToneLink> plays;
  const char* refusal;
  // What loading it may cost the loading thread at most.
  double maxCpuMs;
  double maxPeakMb;
};

void PrintTo(const CraftedOgg& ogg, std::ostream* out) { *out << ogg.name; }

std::vector<ToneLink> Links(int count, ToneLink link) {
  return std::vector<ToneLink>(static_cast<size_t>(count), link);
}

// Two streams multiplexed, as a film lays out its sound and pictures: both first pages, then the
// rest of each.
std::string Interleaved() {
  const std::string first = ToneBytes(0.5);
  const std::string second = ChainedTones({{0.5}, {0.5}}).substr(first.size());
  const size_t firstRest = first.find("OggS", 4);
  const size_t secondRest = second.find("OggS", 4);
  return first.substr(0, firstRest) + second.substr(0, secondRest) + first.substr(firstRest) +
         second.substr(secondRest);
}

constexpr double kOneSample = 1.0 / 44100;

// A few streams of one layout play; past the bound, or of layouts that differ, they are refused.
const CraftedOgg kChains[] = {
    {"two_streams", [] { return ChainedTones({{0.5}, {1.0}}); }, {{0.5}, {1.0}}, "", 250, 8},
    // The first stream's audio fits one page: the decoder opens such a file at the second stream.
    {"first_stream_on_one_page", [] { return ChainedTones({{0.01}, {0.5}, {0.01}}); }, {{0.01}, {0.5}, {0.01}}, "",
     250, 8},
    {"stereo_48000_hz", [] { return ChainedTones({{0.3, 48000, 2}, {0.2, 48000, 2}}); },
     {{0.3, 48000, 2}, {0.2, 48000, 2}}, "", 250, 8},
    {"long_enough_to_stream", [] { return ChainedTones({{3.0}, {3.0}}); }, {{3.0}, {3.0}}, "", 250, 8},
    {"streams_at_the_bound", [] { return ChainedTones(Links(kMaxStreams, {0.01})); }, Links(kMaxStreams, {0.01}), "",
     250, 8},
    {"one_stream_past_the_bound", [] { return ChainedTones(Links(kMaxStreams + 1, {0.01})); }, {}, "more than 64", 250,
     8},
    {"thousands_of_one_sample_streams", [] { return ChainedCopies(ToneBytes(kOneSample), 4096); }, {}, "more than 64",
     250, 8},
    {"first_stream_at_8000_hz", [] { return ChainedTones({{0.5, 8000}, {1.0}}); }, {}, "differ", 250, 8},
    {"mono_then_stereo", [] { return ChainedTones({{0.5}, {0.5, 44100, 2}}); }, {}, "differ", 250, 8},
    {"second_stream_not_vorbis", [] { return ToneBytes(0.5) + OggStreamOfText("plain text", 7); }, {},
     "not an Ogg Vorbis stream", 250, 8},
    {"streams_interleaved", Interleaved, {}, "interleaved", 250, 8},
    {"two_streams_of_one_number", [] { return ToneBytes(0.5) + ToneBytes(1.0); }, {}, "serial number", 250, 8},
    // The decoder drops a page of another version of the format: the second stream has no headers.
    {"second_stream_of_another_page_version",
     [] {
       const std::string first = ToneBytes(0.5);
       std::string chain = ChainedTones({{0.5}, {0.5}});
       chain[first.size() + 4] = 1;
       ResealPages(chain);
       return chain;
     },
     {}, "damaged Ogg page", 250, 8},
    {"second_stream_headers_on_one_page",
     [] {
       const std::string first = ToneBytes(0.5);
       return first + WithFirstPagesJoined(ChainedTones({{0.5}, {0.5}}).substr(first.size()));
     },
     {}, "not an Ogg Vorbis stream", 250, 8},
};

// Music with cover art plays; headers past the bound, in one stream or in all together, are
// refused before the decoder reads them.
const CraftedOgg kHeaders[] = {
    {"cover_art_of_3_MB", [] { return ToneWithComment(size_t{3} << 20); }, {{0.1}}, "", 1000, 40},
    {"at_the_bound", [] { return ToneWithHeaderPages(kMaxHeaderBytes); }, {{0.1}}, "", 1500, 64},
    {"one_byte_past", [] { return ToneWithHeaderPages(kMaxHeaderBytes + 1); }, {}, "MB of headers", 1000, 40},
    {"two_streams_at_the_bound", [] { return ChainedCopies(ToneWithHeaderPages(kMaxHeaderBytes / 2), 2); },
     {{0.1}, {0.1}}, "", 1500, 64},
    {"two_streams_one_byte_past", [] { return ChainedCopies(ToneWithHeaderPages(kMaxHeaderBytes / 2 + 1), 2); }, {},
     "MB of headers", 1000, 40},
};

// The decoder's tables grow with the codebooks' entries and values: at the bounds a stream plays,
// past them, or asking for gigabytes in a few KB, it is refused before the decoder reads them.
const CraftedOgg kCodebooks[] = {
    {"entries_at_the_bound", [] { return ToneWithCodebooksTotalling(kMaxCodebookEntries, false); }, {{0.1}}, "", 250,
     16},
    {"one_entry_past", [] { return ToneWithCodebooksTotalling(kMaxCodebookEntries + 1, false); }, {}, "entries", 250,
     8},
    {"values_at_the_bound", [] { return ToneWithCodebooksTotalling(kMaxCodebookValues, true); }, {{0.1}}, "", 250, 16},
    {"one_value_past", [] { return ToneWithCodebooksTotalling(kMaxCodebookValues + 1, true); }, {}, "values", 250, 8},
    {"gigabytes_of_entries_in_a_few_KB",
     [] { return ToneWithCodebooks(std::vector<size_t>(200, kMaxCodebookEntriesEach), false); }, {}, "entries", 250, 8},
    // The decoder sorts a codebook's codes on its thread's stack.
    {"a_codebook_at_the_bound", [] { return ToneWithCodebooks({kMaxCodebookEntriesEach}, false); }, {{0.1}}, "", 250,
     8},
    {"a_codebook_one_entry_past", [] { return ToneWithCodebooks({kMaxCodebookEntriesEach + 1}, false); }, {},
     "a codebook of more than", 250, 8},
    {"a_codebook_of_a_million_entries", [] { return ToneWithCodebooks({size_t{1} << 20}, false); }, {},
     "a codebook of more than", 250, 8},
};

class CraftedOggFile : public ::testing::TestWithParam<CraftedOgg> {
 protected:
  void TearDown() override {
    InitSoundMem();
    std::remove(path.c_str());
  }
  const std::string path = std::string("crafted_") + GetParam().name + "_" + std::to_string(getpid()) + ".ogg";
};

TEST_P(CraftedOggFile, IsRefusedAtOnceWithOneLineOrPlaysWhole) {
  const CraftedOgg& ogg = GetParam();
  {
    const std::string bytes = ogg.make();
    ASSERT_FALSE(bytes.empty());
    ASSERT_TRUE(WriteFileBytes(path, bytes));
  }
  testing::internal::CaptureStderr();
  int handle = 0;
  const Cost cost = Measure([&] { handle = LoadSoundMem(path.c_str(), 3); });
  const std::string errors = testing::internal::GetCapturedStderr();
  if (kCostsTell) {
    EXPECT_LE(cost.cpuMs, ogg.maxCpuMs);
    EXPECT_LE(cost.peakMb, ogg.maxPeakMb);
  }
  if (ogg.plays.empty()) {
    EXPECT_EQ(handle, -1);
    EXPECT_EQ(Lines(errors), 1) << errors;
    EXPECT_NE(errors.find(path), std::string::npos) << errors;
    EXPECT_NE(errors.find(ogg.refusal), std::string::npos) << errors;
    return;
  }
  EXPECT_GT(handle, 0);
  EXPECT_EQ(errors, "");

  testing::internal::CaptureStderr();
  std::string error;
  std::unique_ptr<kit::PcmStream> stream = kit::OpenOggFile(path, &error);
  ASSERT_NE(stream, nullptr) << error;
  std::vector<float> expected;
  for (const ToneLink& link : ogg.plays) {
    const std::vector<float> alone = Decoded(ChainedTones({link}), "alone_" + path);
    ASSERT_FALSE(alone.empty());
    expected.insert(expected.end(), alone.begin(), alone.end());
  }
  EXPECT_EQ(stream->SampleRate(), ogg.plays[0].rate);
  const size_t frames = stream->FrameCount();
  ASSERT_EQ(2 * frames, expected.size());
  // In the mixer's pieces from the last to the first, each a seek, then all at once from the start.
  std::vector<float> heard(expected.size());
  for (size_t piece = (frames - 1) / kit::SoundMixer::kPieceFrames + 1; piece-- > 0;) {
    const size_t first = piece * kit::SoundMixer::kPieceFrames;
    EXPECT_TRUE(stream->Read(first, std::min(kit::SoundMixer::kPieceFrames, frames - first), &heard[2 * first]));
  }
  for (size_t i = 0; i < expected.size(); ++i) ASSERT_NEAR(heard[i], expected[i], 1e-6f) << "value " << i;
  EXPECT_TRUE(stream->Read(0, frames, heard.data()));
  for (size_t i = 0; i < expected.size(); ++i) ASSERT_NEAR(heard[i], expected[i], 1e-6f) << "value " << i;
  stream.reset();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

std::string RowName(const ::testing::TestParamInfo<CraftedOgg>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Chains, CraftedOggFile, ::testing::ValuesIn(kChains), RowName);
INSTANTIATE_TEST_SUITE_P(Headers, CraftedOggFile, ::testing::ValuesIn(kHeaders), RowName);
INSTANTIATE_TEST_SUITE_P(Codebooks, CraftedOggFile, ::testing::ValuesIn(kCodebooks), RowName);

}  // namespace
