#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <ogg/ogg.h>

#include "kit/core/sound/ogg_decode.h"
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
  EXPECT_EQ(clip->FrameCount(), 22050u);
  float peak = 0.0f;
  for (size_t i = 0; i < clip->FrameCount(); ++i) {
    EXPECT_EQ(clip->samples[2 * i], clip->samples[2 * i + 1]);
    peak = std::max(peak, std::fabs(clip->samples[2 * i]));
  }
  EXPECT_NEAR(peak, 0.5f, 0.05f);
}

TEST(OggDecode, StereoKeepsItsChannelsApart) {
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
  EXPECT_GT(left, 0.4f);
  EXPECT_LT(right, 0.05f);
}

struct BadFile {
  const char* name;
  void (*make)(const std::string& path);
};

void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

const BadFile kBadFiles[] = {
    {"missing", [](const std::string& path) { std::remove(path.c_str()); }},
    {"empty", [](const std::string& path) { WriteBytes(path, ""); }},
    {"text", [](const std::string& path) { WriteBytes(path, "this is not a sound at all\n"); }},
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
       const size_t lastPage = bytes.rfind("OggS");
       WriteBytes(path, bytes.substr(0, lastPage));
     }},
    {"ogg_without_vorbis", [](const std::string& path) {
       // Intact pages whose only packet is no Vorbis header.
       ogg_stream_state stream;
       ogg_stream_init(&stream, 7);
       unsigned char text[] = "plain text in an Ogg page";
       ogg_packet packet{};
       packet.packet = text;
       packet.bytes = sizeof text;
       packet.b_o_s = 1;
       packet.e_o_s = 1;
       ogg_stream_packetin(&stream, &packet);
       ogg_page page;
       std::string bytes;
       while (ogg_stream_flush(&stream, &page) != 0) {
         bytes.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
         bytes.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
       }
       ogg_stream_clear(&stream);
       WriteBytes(path, bytes);
     }},
    {"flipped_bytes", [](const std::string& path) {
       WriteTone(path, 0.5);
       std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
       file.seekp(FileSize(path) / 2);
       file.write("\xff\x00\xff\x00\xff\x00", 6);
     }},
    {"garbage_tail", [](const std::string& path) {
       WriteTone(path, 0.5);
       std::ofstream(path, std::ios::binary | std::ios::app) << "trailing junk";
     }},
};

class BadOggFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadOggFile, IsRefusedWithAReason) {
  const std::string path = std::string("bad_") + GetParam().name + ".ogg";
  GetParam().make(path);
  std::string error;
  EXPECT_EQ(kit::DecodeOggFile(path, &error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(LoadSoundMem(path.c_str(), 3), -1);
}

INSTANTIATE_TEST_SUITE_P(Files, BadOggFile, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST(OggDecode, GameNamesFindFilesWithBackslashesAndOtherCase) {
  std::filesystem::create_directories("Sound");
  ASSERT_TRUE(WriteTone("Sound/engine1.ogg", 0.1));
  const int handle = LoadSoundMem("sound\\ENGINE1.ogg", 3);
  EXPECT_GT(handle, 0);
  EXPECT_EQ(CheckSoundMem(handle), 0);
  InitSoundMem();
}

}  // namespace
