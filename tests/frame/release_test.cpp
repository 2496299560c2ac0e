#include <vector>

#include "frame/race_handover.h"
#include "tests/race/setup_support.h"

namespace {

using RaceRelease = RaceSetUpTest;

// Every model and image the set-up loaded is gone after the release, in both modes; the computer
// car is loaded and freed in TIME ATTACK too.
TEST_F(RaceRelease, FreesEveryModelAndImageTheSetUpLoaded) {
  for (int mode : {GAME_MODE_VS_BATTLE, GAME_MODE_TIME_ATTACK}) {
    SCOPED_TRACE(mode);
    StartTestKit();
    RaceChoice choice = ChoiceOfCar(15, 4);
    choice.mode = mode;
    choice.course = 5;
    StartTestRace(choice);
    std::vector<int> models, images;
    for (const kit::KitCall& call : HeadlessCalls()) {
      if (call.op == "MV1LoadModel") models.push_back(call.handle);
      if (call.op == "LoadGraph") images.push_back(call.handle);
    }
    // Player and computer car, each a body and four tyres, then the course and its sky.
    EXPECT_EQ(models.size(), 12u);
    ReleaseRace();
    for (int model : models) {
      EXPECT_GT(model, 0) << "every model file is there";
      EXPECT_EQ(MV1DeleteModel(model), -1) << "model " << model << " left";
    }
    for (int image : images) {
      EXPECT_GT(image, 0) << "every image file is there";
      EXPECT_EQ(DeleteGraph(image), -1) << "image " << image << " left";
    }
  }
}

}  // namespace
