// Long sounds decoded while they play: they must sound and answer exactly as if decoded whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "kit/core/sound/ogg_decode.h"
#include "kit/core/sound/sound_mixer.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "tests/kit/ogg_fixture.h"

namespace {

constexpr int kRate = kit::SoundMixer::kOutputRate;
constexpr int kBlock = 800;

// Frame i holds i / 2^19 on the left and its negative on the right, so every value heard names the
// frame it came from and stays below the master limit. Reads past `failFrom` fail and stay silent.
class IndexStream : public kit::PcmStream {
 public:
  IndexStream(size_t frames, int rate, size_t failFrom = SIZE_MAX)
      : frames_(frames), rate_(rate), failFrom_(failFrom) {}
  int SampleRate() const override { return rate_; }
  size_t FrameCount() const override { return frames_; }
  bool Read(size_t first, size_t frames, float* out) override {
    for (size_t i = 0; i < frames; ++i) {
      const float v = first + i < failFrom_ ? static_cast<float>(first + i) / 524288.0f : 0.0f;
      out[2 * i] = v;
      out[2 * i + 1] = -v;
    }
    return first + frames <= failFrom_;
  }
  std::shared_ptr<const kit::PcmClip> Whole() const {
    auto clip = std::make_shared<kit::PcmClip>();
    clip->sampleRate = rate_;
    clip->samples.resize(2 * frames_);
    IndexStream(frames_, rate_, failFrom_).Read(0, frames_, clip->samples.data());
    return clip;
  }

 private:
  size_t frames_;
  int rate_;
  size_t failFrom_;
};

enum class Op { PlayLoop, PlayOnce, Stop, Rate, LoopMs, Volume };

struct Step {
  int block;
  Op op;
  int value = 0;
};

struct Script {
  const char* name;
  size_t frames;  // of a 48 kHz file
  int blocks;
  std::vector<Step> steps;
};

void PrintTo(const Script& script, std::ostream* out) { *out << script.name; }

const Script kScripts[] = {
    // 200003 frames span thirteen pieces, so a piece played long ago has been dropped by the time a
    // loop comes back to it, and the end falls inside a block, so the wrap must be decoded ahead.
    {"loop_plays_from_the_start_then_from_its_loop_position", 200003, 600, {{0, Op::LoopMs, 500}, {0, Op::PlayLoop}}},
    {"loop_position_in_the_last_piece", 200003, 400, {{0, Op::LoopMs, 4100}, {0, Op::PlayLoop}}},
    {"loop_position_moved_while_playing", 200003, 700,
     {{0, Op::LoopMs, 1000}, {0, Op::PlayLoop}, {300, Op::LoopMs, 100}, {450, Op::LoopMs, 3900}}},
    {"rate_changes_while_playing", 200003, 600,
     {{0, Op::PlayLoop}, {20, Op::Rate, 96000}, {120, Op::Rate, 30000}, {300, Op::Rate, 1000000}, {310, Op::Rate, 0}}},
    {"stopped_and_played_again", 200003, 400,
     {{0, Op::PlayLoop}, {60, Op::Stop}, {80, Op::PlayOnce}, {100, Op::Volume, 128}}},
    {"every_buffer_restarted_round_robin", 200003, 400,
     {{0, Op::PlayOnce}, {40, Op::PlayOnce}, {80, Op::PlayOnce}, {120, Op::PlayLoop}, {200, Op::PlayOnce}}},
};

class StreamedSound : public ::testing::TestWithParam<std::tuple<Script, bool>> {};

// The same script on a sound decoded already and on the same sound decoded by the mixer, kept whole
// or streamed: the output, sample for sample, and the play state after every block must agree.
TEST_P(StreamedSound, SoundsAndAnswersAsIfDecodedAlready) {
  const auto& [script, keepWhole] = GetParam();
  kit::SoundMixer wholeMixer, streamMixer;
  const int whole = wholeMixer.Add(IndexStream(script.frames, kRate).Whole(), 3);
  const int streamed = streamMixer.AddStream(std::make_unique<IndexStream>(script.frames, kRate), 3, keepWhole);
  std::vector<float> wholeOut(2 * kBlock), streamOut(2 * kBlock);
  bool heard = false;
  for (int block = 0; block < script.blocks; ++block) {
    for (const Step& step : script.steps) {
      if (step.block != block) continue;
      for (auto [mixer, sound] : {std::pair{&wholeMixer, whole}, std::pair{&streamMixer, streamed}}) {
        switch (step.op) {
          case Op::PlayLoop: mixer->Play(sound, true, true); break;
          case Op::PlayOnce: mixer->Play(sound, false, true); break;
          case Op::Stop: mixer->Stop(sound); break;
          case Op::Rate: mixer->SetRate(sound, step.value); break;
          case Op::LoopMs: mixer->SetLoopStartMs(sound, step.value); break;
          case Op::Volume: mixer->SetVolume(sound, step.value); break;
        }
      }
    }
    streamMixer.WaitForStreams();
    wholeMixer.Mix(wholeOut.data(), kBlock);
    streamMixer.Mix(streamOut.data(), kBlock);
    ASSERT_EQ(streamOut, wholeOut) << "block " << block;
    ASSERT_EQ(streamMixer.Check(streamed), wholeMixer.Check(whole)) << "block " << block;
    heard |= std::any_of(streamOut.begin(), streamOut.end(), [](float v) { return v != 0.0f; });
  }
  EXPECT_TRUE(heard);
}

INSTANTIATE_TEST_SUITE_P(Scripts, StreamedSound, ::testing::Combine(::testing::ValuesIn(kScripts), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Script, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_kept_whole" : "_streamed");
                         });

TEST(StreamedSoundMixer, StartsAtOnceAndLoopsAtItsPosition) {
  kit::SoundMixer mixer;
  const int sound = mixer.AddStream(std::make_unique<IndexStream>(60000, kRate), 3, false);
  mixer.SetLoopStartMs(sound, 1000);  // frame 48000
  // The first piece is the decoding thread's first job after loading.
  mixer.WaitForStreams();
  mixer.Play(sound, true, true);
  std::vector<float> out(2 * 16000);
  mixer.Mix(out.data(), 16000);
  EXPECT_EQ(out[2 * 15999], 15999 / 524288.0f);
  // How far the decoding thread keeps ahead of a device is a matter of time, which a busy machine
  // does not promise; here each block waits for it.
  for (int block = 0; block < 3; ++block) {
    mixer.WaitForStreams();
    mixer.Mix(out.data(), 16000);
  }
  // 64000 frames played: the last 4000 came from the loop position on.
  EXPECT_EQ(out[2 * 11999], 59999 / 524288.0f);
  EXPECT_EQ(out[2 * 12000], 48000 / 524288.0f);
}

TEST(StreamedSoundMixer, HoldsOnlyTheStretchAroundWhatPlays) {
  kit::SoundMixer mixer;
  // Ten minutes at 48 kHz would be 230 MB decoded whole.
  const size_t frames = static_cast<size_t>(kRate) * 600;
  const int sound = mixer.AddStream(std::make_unique<IndexStream>(frames, kRate), 3, false);
  mixer.SetLoopStartMs(sound, 300000);
  mixer.SetRate(sound, 4 * kRate);
  mixer.Play(sound, true, true);
  std::vector<float> out(2 * 4800);
  size_t most = 0;
  for (int block = 0; block < 2000; ++block) {
    mixer.WaitForStreams();
    mixer.Mix(out.data(), 4800);
    most = std::max(most, mixer.DecodedBytes());
  }
  // The first piece, the loop position and about a second ahead at four times the rate.
  EXPECT_LT(most, 4u << 20);
  EXPECT_GT(most, 1u << 20);
}

TEST(StreamedSoundMixer, ShortSoundIsDecodedWholeAfterLoadingAndKeptSo) {
  kit::SoundMixer mixer;
  constexpr size_t kFrames = 100000;
  const int sound = mixer.AddStream(std::make_unique<IndexStream>(kFrames, kRate), 3, true);
  mixer.WaitForStreams();
  EXPECT_EQ(mixer.DecodedBytes(), kFrames * 8);
  mixer.Play(sound, false, true);
  std::vector<float> out(2 * 20000);
  for (int block = 0; block < 6; ++block) {
    mixer.WaitForStreams();
    mixer.Mix(out.data(), 20000);
  }
  EXPECT_EQ(mixer.DecodedBytes(), kFrames * 8);
}

// Loading decodes nothing, so damage found while decoding, in the first piece or later, cannot
// refuse the sound: the damaged stretch and all after it play as silence.
TEST(StreamedSoundMixer, DataThatFailsToDecodePlaysAsSilenceForItsFullLength) {
  for (size_t failFrom : {size_t{100}, size_t{30000}}) {
    SCOPED_TRACE(failFrom);
    kit::SoundMixer mixer;
    const int sound = mixer.AddStream(std::make_unique<IndexStream>(100000, kRate, failFrom), 3, false);
    ASSERT_GT(sound, 0);
    mixer.Play(sound, false, true);
    std::vector<float> out(2 * 10000);
    float lastHeard = 0.0f;
    for (int block = 0; block < 10; ++block) {
      mixer.WaitForStreams();
      ASSERT_EQ(mixer.Check(sound), 1) << block;
      mixer.Mix(out.data(), 10000);
      for (float v : out) lastHeard = v > 0.0f ? v : lastHeard;
    }
    EXPECT_EQ(lastHeard, static_cast<float>(failFrom - 1) / 524288.0f);
    EXPECT_EQ(mixer.Check(sound), 0);
  }
}

// Reads from `gateFrom` on block until the gate opens; records whether any read ran on the thread
// that made it, which must not decode.
class GatedStream : public IndexStream {
 public:
  struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::thread::id loader = std::this_thread::get_id();
    bool readByLoader = false;
  };
  GatedStream(size_t frames, size_t gateFrom, Gate& gate) : IndexStream(frames, kRate), gateFrom_(gateFrom), gate_(gate) {}
  bool Read(size_t first, size_t frames, float* out) override {
    std::unique_lock<std::mutex> lock(gate_.mutex);
    if (std::this_thread::get_id() == gate_.loader) gate_.readByLoader = true;
    // Bounded, so a read on the loading thread fails the test instead of hanging it.
    if (first + frames > gateFrom_)
      gate_.opened.wait_for(lock, std::chrono::seconds(5), [this] { return gate_.open; });
    return IndexStream::Read(first, frames, out);
  }

 private:
  size_t gateFrom_;
  Gate& gate_;
};

// Played before its start is decoded, or reaching a piece the decoding thread has not caught up
// with, a buffer waits, still playing, and then goes on: every frame is heard once, in order.
TEST(StreamedSoundMixer, BufferWaitsForUndecodedPiecesAndSkipsNothing) {
  constexpr size_t kFrames = 40000;
  for (size_t gateFrom : {size_t{0}, kit::SoundMixer::kPieceFrames}) {
    SCOPED_TRACE(gateFrom);
    GatedStream::Gate gate;
    kit::SoundMixer mixer;
    const int sound = mixer.AddStream(std::make_unique<GatedStream>(kFrames, gateFrom, gate), 3, false);
    ASSERT_GT(sound, 0);
    mixer.Play(sound, false, true);
    // Before the gate opens, the decoding thread gets as far as it can.
    for (int wait = 0; wait < 500 && mixer.DecodedBytes() < 2 * sizeof(float) * gateFrom; ++wait) usleep(1000);
    std::vector<float> heard;
    std::vector<float> out(2 * kBlock);
    auto mix = [&] {
      mixer.Mix(out.data(), kBlock);
      for (int i = 0; i < kBlock; ++i) {
        ASSERT_EQ(out[2 * i + 1], -out[2 * i]);
        heard.push_back(out[2 * i]);
      }
    };
    // Twice the gated sound's length in output time: none of it may pass unheard.
    for (int block = 0; block < 100; ++block) {
      ASSERT_NO_FATAL_FAILURE(mix());
      ASSERT_EQ(mixer.Check(sound), 1) << block;
    }
    {
      std::lock_guard<std::mutex> lock(gate.mutex);
      gate.open = true;
    }
    gate.opened.notify_all();
    for (int block = 0; block < 200 && mixer.Check(sound) == 1; ++block) {
      mixer.WaitForStreams();
      ASSERT_NO_FATAL_FAILURE(mix());
    }
    EXPECT_EQ(mixer.Check(sound), 0);
    EXPECT_FALSE(gate.readByLoader) << "loading decoded audio";
    // Frame 0 is silent; every later frame is heard exactly once, in order.
    std::vector<float> frames;
    for (float v : heard)
      if (v != 0.0f) frames.push_back(v);
    ASSERT_EQ(frames.size(), kFrames - 1);
    for (size_t i = 0; i < frames.size(); ++i) ASSERT_EQ(frames[i], static_cast<float>(i + 1) / 524288.0f) << i;
  }
}

// A file longer than the kit keeps whole, written once per test process.
const std::string kLong = "long_tone_" + std::to_string(getpid()) + ".ogg";

float Wobble(int frame) {
  const double t = frame / 44100.0;
  return static_cast<float>(0.4 * std::sin(2 * M_PI * (300 + 200 * std::sin(3 * t)) * t));
}

class LongOgg : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(WriteOgg(kLong, 44100, 2, 44100 * 6,
                         [](int frame, int channel) { return channel ? -Wobble(frame) : Wobble(frame); }));
  }
  static void TearDownTestSuite() { std::remove(kLong.c_str()); }
};

TEST_F(LongOgg, AnyStretchReadsAsTheWholeDecodeHasIt) {
  std::string error;
  const auto whole = kit::DecodeOggFile(kLong, &error);
  ASSERT_TRUE(whole) << error;
  auto stream = kit::OpenOggFile(kLong, &error);
  ASSERT_TRUE(stream) << error;
  ASSERT_EQ(stream->FrameCount(), whole->FrameCount());
  const size_t end = whole->FrameCount();
  // Onwards, back to the start, into the middle of a page, across the end, and on from there.
  const std::pair<size_t, size_t> stretches[] = {{0, 5000},     {5000, 20000},   {0, 100},       {123457, 4000},
                                                 {end - 300, 300}, {end - 10, 10}, {77777, 16384}, {93, 50000}};
  for (const auto& [first, frames] : stretches) {
    std::vector<float> out(2 * frames, 9.0f);
    EXPECT_TRUE(stream->Read(first, frames, out.data()));
    for (size_t i = 0; i < 2 * frames; ++i)
      ASSERT_NEAR(out[i], whole->samples[2 * first + i], 1e-6f) << "frames from " << first << ", value " << i;
  }
}

TEST_F(LongOgg, KitAnswersPlayStateOnTheClockAsForAShortSound) {
  HeadlessReset();
  ASSERT_EQ(DxLib_Init(), 0);
  const int sound = LoadSoundMem(kLong.c_str(), 3);
  ASSERT_GT(sound, 0);
  EXPECT_EQ(CheckSoundMem(sound), 0);
  SetFrequencySoundMem(88200, sound);
  PlaySoundMem(sound, DX_PLAYTYPE_BACK);
  HeadlessAdvanceClock(2990);
  EXPECT_EQ(CheckSoundMem(sound), 1);
  HeadlessAdvanceClock(20);
  EXPECT_EQ(CheckSoundMem(sound), 0);
  SetLoopPosSoundMem(5000, sound);
  PlaySoundMem(sound, DX_PLAYTYPE_LOOP);
  HeadlessAdvanceClock(20000);
  EXPECT_EQ(CheckSoundMem(sound), 1);
  StopSoundMem(sound);
  EXPECT_EQ(CheckSoundMem(sound), 0);
  InitSoundMem();
  EXPECT_EQ(CheckSoundMem(sound), -1);
  DxLib_End();
}

}  // namespace
