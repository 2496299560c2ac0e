// Every thread the kit starts ends with it: a program that starts and ends the kit (as the game does
// once, and the tests do many times) keeps no thread of the kit's behind. Built over each back end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "kit/kit.h"
#include "tests/kit/image_files.h"
#include "tests/kit/ogg_fixture.h"

namespace {

int ThreadCount() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    (void)entry;
    ++count;
  }
  return count;
}

// A joined thread may stay listed for a moment after it has finished; nothing the kit leaves
// running goes away by itself.
int ThreadCountOnceSettled(int expected) {
  for (int i = 0; i < 100 && ThreadCount() != expected; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return ThreadCount();
}

struct ThreadCase {
  const char* name;
  bool startKit;
  bool loadPicture;
  bool loadSound;
};

void PrintTo(const ThreadCase& c, std::ostream* out) { *out << c.name; }

const ThreadCase kCases[] = {
    {"picture_and_streamed_sound", true, true, true},
    // Loads work before the kit starts as well, and their threads end with it all the same.
    {"sound_before_the_kit_starts", false, false, true},
    {"picture_before_the_kit_starts", false, true, false},
};

class KitThreads : public ::testing::TestWithParam<ThreadCase> {};

TEST_P(KitThreads, EndingTheKitJoinsEveryThreadItStarted) {
  const ThreadCase& c = GetParam();
  const std::string folder = MakeTempDir();
  const std::string picture = folder + "/picture.png";
  const std::string music = folder + "/music.ogg";
  ASSERT_TRUE(WritePng(picture, 64, 32, std::vector<uint8_t>(64 * 32 * 4, 200)));
  // Longer than the kit keeps whole, so it is decoded while it plays.
  ASSERT_TRUE(WriteTone(music, 6.0));

  const int before = ThreadCount();
  for (int round = 0; round < 2; ++round) {
    if (c.startKit) {
      ChangeWindowMode(TRUE);
      ASSERT_EQ(DxLib_Init(), 0);
      SetDrawScreen(DX_SCREEN_BACK);
    }
    if (c.loadPicture) {
      const int image = LoadGraph(picture.c_str());
      ASSERT_GT(image, 0);
      ClearDrawScreen();
      DrawExtendGraph(0, 0, 640, 480, image, TRUE);
      ScreenFlip();
    }
    if (c.loadSound) {
      const int sound = LoadSoundMem(music.c_str(), 3);
      ASSERT_GT(sound, 0);
      PlaySoundMem(sound, DX_PLAYTYPE_LOOP);
    }
    EXPECT_GT(ThreadCount(), before) << "the image decode and the streamed sound run on threads of the kit's";
    DxLib_End();
    EXPECT_EQ(ThreadCountOnceSettled(before), before) << "round " << round;
  }
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Loads, KitThreads, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ThreadCase>& info) { return std::string(info.param.name); });

}  // namespace
