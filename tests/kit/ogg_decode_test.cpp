/*
 * Tests Ogg loading at two levels: `kit::DecodeOggFile` or `kit::OpenOggFile` on their own, and
 * the game-facing `LoadSoundMem` on top of them. A good file must keep its length, rate and
 * channels. A damaged file or an out-of-range rate must be refused by both levels with a reason. A
 * sound with an undecodable set-up header must load but stay silent in the mixer with a single
 * terminal line. Every file is written by relative name into the working directory. Tests that
 * load through `LoadSoundMem` end with `InitSoundMem` so later tests start without those handles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "kit/core/sound/ogg_decode.h"
#include "kit/core/sound/sound_mixer.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "tests/kit/ogg_fixture.h"

namespace {

TEST(OggDecode, MonoToneDecodesToItsLengthAsEqualStereoChannels) {
  ASSERT_TRUE(WriteTone("mono.ogg", 0.5));
  std::string error;
  auto clip = kit::DecodeOggFile("mono.ogg", &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->sampleRate, 44100);
  // Half a second at 44100 Hz gives 0.5 * 44100 = 22050 frames.
  EXPECT_EQ(clip->FrameCount(), 22050u);
  float peak = 0.0f;
  for (size_t i = 0; i < clip->FrameCount(); ++i) {
    // Samples are interleaved left then right, so frame i sits at 2i and 2i+1; a mono source must
    // be copied into both.
    EXPECT_EQ(clip->samples[2 * i], clip->samples[2 * i + 1]);
    peak = std::max(peak, std::fabs(clip->samples[2 * i]));
  }
  // Vorbis is lossy, so the peak is compared within 0.05 rather than exactly.
  EXPECT_NEAR(peak, 0.5f, 0.05f);
}

TEST(OggDecode, StereoKeepsItsChannelsApart) {
  // Only the left channel carries a sine of amplitude 0.5; 4800 frames at 48000 Hz is a tenth of a
  // second.
  ASSERT_TRUE(WriteOgg("stereo.ogg", 48000, 2, 4800, [](int frame, int channel) {
    return channel == 0 ? 0.5f * static_cast<float>(std::sin(frame * 0.05)) : 0.0f;
  }));
  std::string error;
  auto clip = kit::DecodeOggFile("stereo.ogg", &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->sampleRate, 48000);
  ASSERT_EQ(clip->FrameCount(), 4800u);
  float left = 0.0f, right = 0.0f;
  for (size_t i = 0; i < clip->FrameCount(); ++i) {
    left = std::max(left, std::fabs(clip->samples[2 * i]));
    right = std::max(right, std::fabs(clip->samples[2 * i + 1]));
  }
  // Loose bounds leave room for lossy coding to leak a little between channels while still telling
  // them apart.
  EXPECT_GT(left, 0.4f);
  EXPECT_LT(right, 0.05f);
}

struct BadFile {
  const char* name;
  // Writes the damaged file at path; the "missing" case removes it so that nothing is there.
  void (*make)(const std::string& path);
};

void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

const BadFile kBadFiles[] = {
    {"missing", [](const std::string& path) { std::remove(path.c_str()); }},
    {"empty", [](const std::string& path) { WriteFileBytes(path, ""); }},
    {"text", [](const std::string& path) { WriteFileBytes(path, "this is not a sound at all\n"); }},
    {"cut_in_headers", [](const std::string& path) {
       WriteTone(path, 0.5);
       TruncateFile(path, 200);
     }},
    {"cut_in_audio", [](const std::string& path) {
       WriteTone(path, 0.5);
       TruncateFile(path, FileSize(path) * 2 / 3);
     }},
    {"long_cut_in_audio", [](const std::string& path) {
       // Long enough to be streamed: refused at load all the same.
       WriteTone(path, 6.0);
       TruncateFile(path, FileSize(path) * 2 / 3);
     }},
    {"cut_after_a_page", [](const std::string& path) {
       // Ends exactly on a page boundary but without the page that closes the stream.
       WriteTone(path, 2.0);
       std::ifstream in(path, std::ios::binary);
       const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
       // Every Ogg page starts with "OggS", so cutting at the last one keeps whole pages and drops
       // only the final page.
       const size_t lastPage = bytes.rfind("OggS");
       WriteFileBytes(path, bytes.substr(0, lastPage));
     }},
    {"ogg_without_vorbis",
     [](const std::string& path) { WriteFileBytes(path, OggStreamOfText("plain text in an Ogg page", 7)); }},
    {"flipped_bytes", [](const std::string& path) {
       WriteTone(path, 0.5);
       std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
       // Six bytes overwritten halfway through the file land among the audio pages.
       file.seekp(FileSize(path) / 2);
       file.write("\xff\x00\xff\x00\xff\x00", 6);
     }},
    {"garbage_tail", [](const std::string& path) {
       WriteTone(path, 0.5);
       // Appending puts the junk after the stream's last page.
       std::ofstream(path, std::ios::binary | std::ios::app) << "trailing junk";
     }},
};

class BadOggFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadOggFile, IsRefusedWithAReason) {
  const std::string path = std::string("bad_") + GetParam().name + ".ogg";
  GetParam().make(path);
  std::string error;
  // Both the decoder and `LoadSoundMem` must refuse; `LoadSoundMem` reports this with -1.
  EXPECT_EQ(kit::DecodeOggFile(path, &error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(LoadSoundMem(path.c_str(), 3), -1);
}

INSTANTIATE_TEST_SUITE_P(Files, BadOggFile, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// Counts newline characters, so text whose last line lacks one counts a line short.
long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// The pages are intact, so the sound loads; but no decoder can be built from its set-up header.
// From the first failed read on it is never decoded nor sought in again: kept whole or streamed,
// looping, restarted and retuned, it stays silent, and one line names it.
TEST(OggDecode, UnusableSetUpHeaderPlaysAsSilenceWithOneLine) {
  // The 0.5 s tone is added whole, with the last `AddStream` argument true; the 6 s one is
  // streamed.
  for (const double seconds : {0.5, 6.0}) {
    SCOPED_TRACE(seconds);
    const std::string path = "broken_setup.ogg";
    const std::string bytes = ToneWithBrokenCodebook(seconds);
    ASSERT_FALSE(bytes.empty());
    ASSERT_TRUE(WriteFileBytes(path, bytes));
    // Capture starts before the open, so a line printed while opening also counts towards the
    // single line.
    testing::internal::CaptureStderr();
    std::string error;
    std::unique_ptr<kit::PcmStream> stream = kit::OpenOggFile(path, &error);
    ASSERT_NE(stream, nullptr) << error;
    {
      kit::SoundMixer mixer;
      const int sound = mixer.AddStream(std::move(stream), 3, seconds < 1.0);
      mixer.SetLoopStartMs(sound, 200);
      mixer.Play(sound, true, true);
      // 4800 stereo frames per block, interleaved, so twice as many floats.
      std::vector<float> out(2 * 4800);
      bool heard = false;
      for (int block = 0; block < 150; ++block) {
        // Retuning at block 50 and restarting at block 100 drive the restart and retune paths
        // while the sound loops.
        if (block == 50) mixer.SetRate(sound, 96000);
        if (block == 100) mixer.Play(sound, true, true);
        mixer.WaitForStreams();
        mixer.Mix(out.data(), 4800);
        heard |= std::any_of(out.begin(), out.end(), [](float v) { return v != 0.0f; });
      }
      EXPECT_FALSE(heard);
      // The looping sound must still report 1 here, though silent throughout.
      EXPECT_EQ(mixer.Check(sound), 1);
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(errors), 1) << errors;
    EXPECT_NE(errors.find(path), std::string::npos) << errors;
  }
}

struct RateCase {
  const char* name;
  uint32_t rate;
  bool plays;
};

void PrintTo(const RateCase& c, std::ostream* out) { *out << c.name; }

// 384000 is the highest rate accepted and 384001 the first refused; the last two wrap negative
// when read as a signed 32-bit int.
const RateCase kRates[] = {
    {"one_hertz", 1, true},
    {"384000_hertz", 384000, true},
    {"384001_hertz", 384001, false},
    {"two_to_the_31st", 2147483648u, false},
    {"largest_32_bit", 4294967295u, false},
};

class SampleRate : public ::testing::TestWithParam<RateCase> {};

// A rate no sound card plays is refused at load with one line; as an int it would turn negative
// above 2^31 - 1 and play backwards out of the sound's frames.
TEST_P(SampleRate, OutsideWhatASoundCardPlaysIsRefusedAtLoad) {
  const RateCase& c = GetParam();
  const std::string path = std::string("rate_") + c.name + ".ogg";
  ASSERT_TRUE(WriteFileBytes(path, ToneWithRate(0.5, c.rate)));
  std::string error;
  // Decoding happens before capture, so only `LoadSoundMem`'s lines are counted.
  const std::shared_ptr<const kit::PcmClip> clip = kit::DecodeOggFile(path, &error);
  testing::internal::CaptureStderr();
  const int handle = LoadSoundMem(path.c_str(), 3);
  const std::string errors = testing::internal::GetCapturedStderr();
  if (c.plays) {
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->sampleRate, static_cast<int>(c.rate));
    EXPECT_GT(handle, 0);
    EXPECT_EQ(errors, "");
    kit::SoundMixer mixer;
    mixer.Play(mixer.Add(clip, 1), true, true);
    std::vector<float> out(2 * 4800);
    // Mixing 20 blocks at an extreme rate must simply run; the output itself is not checked.
    for (int block = 0; block < 20; ++block) mixer.Mix(out.data(), 4800);
  } else {
    EXPECT_EQ(clip, nullptr);
    EXPECT_NE(error.find("sample rate"), std::string::npos) << error;
    EXPECT_EQ(handle, -1);
    EXPECT_EQ(Lines(errors), 1) << errors;
    EXPECT_NE(errors.find(path), std::string::npos) << errors;
  }
  InitSoundMem();
}

INSTANTIATE_TEST_SUITE_P(Rates, SampleRate, ::testing::ValuesIn(kRates),
                         [](const ::testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

TEST(OggDecode, GameNamesFindFilesWithBackslashesAndOtherCase) {
  std::filesystem::create_directories("Sound");
  ASSERT_TRUE(WriteTone("Sound/engine1.ogg", 0.1));
  // The file is on disk as Sound/engine1.ogg, so this name differs from it in separator and letter
  // case.
  const int handle = LoadSoundMem("sound\\ENGINE1.ogg", 3);
  EXPECT_GT(handle, 0);
  // 0 means loaded but not playing, as no play was requested.
  EXPECT_EQ(CheckSoundMem(handle), 0);
  InitSoundMem();
}

}  // namespace
