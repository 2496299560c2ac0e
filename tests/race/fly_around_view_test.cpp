// What the fly-around before the start shows of the player's car: the race set up on every course
// with every car, the intro run frame by frame until GO, and the car's body projected through the
// kit's own camera and perspective onto a grid over the screen. However close the camera passes,
// the body never fills more than a third of the picture, standard or tuned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kit/core/base/call_log.h"
#include "kit/core/draw/draw_state.h"
#include "kit/core/model/model_store.h"
#include "kit/headless.h"
#include "race/course_setup.h"
#include "race/engine_gearbox.h"
#include "race/player_car_setup.h"
#include "race/race_camera.h"
#include "race/rival_car_setup.h"
#include "race/steering_drift.h"
#include "records/car_lists.h"
#include "records/course_index.h"
#include "records/race_settings.h"
#include "tests/support/race_harness.h"

namespace {

// Cells of the screen grid: one in 20 x 20 pixels, fine enough to tell a third from a half.
constexpr int kColumns = 32;
constexpr int kRows = 24;

// The standard body shows frames 0 and 2, the tuned body 1 and 3; frame 4, the collision body, is
// never shown.
constexpr int kBodyFrames[2][2] = {{0, 2}, {1, 3}};
constexpr int kBodyFrameCount = 4;

struct EyePoint {
  float x, y, z;  // eye space: +x right, +y up, +z away from the eye
};

// A triangle with its part behind the near clip distance cut away: up to four corners.
struct Clipped {
  EyePoint corners[4];
  int count = 0;
};

Clipped ClipToNear(const EyePoint (&triangle)[3], float nearDistance) {
  Clipped kept;
  for (int i = 0; i < 3; ++i) {
    const EyePoint& a = triangle[i];
    const EyePoint& b = triangle[(i + 1) % 3];
    const bool aIn = a.z >= nearDistance, bIn = b.z >= nearDistance;
    if (aIn) kept.corners[kept.count++] = a;
    if (aIn != bIn) {
      const float t = (nearDistance - a.z) / (b.z - a.z);
      kept.corners[kept.count++] = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), nearDistance};
    }
  }
  return kept;
}

// A point of eye space on the screen grid: x across, y up, cell centres at whole numbers.
struct GridPoint {
  float x, y;
};

GridPoint OnGrid(const EyePoint& p, const MATRIX& projection) {
  return {(p.x * projection.m[0][0] / p.z + 1) / 2 * kColumns - 0.5f,
          (p.y * projection.m[1][1] / p.z + 1) / 2 * kRows - 0.5f};
}

// Marks the grid cells whose centres the triangle covers on screen, cut at the near clip distance
// as the renderer cuts it. Both sides count: from inside a closed body every cell is covered.
void CoverTriangle(const EyePoint (&triangle)[3], float nearDistance, const MATRIX& projection,
                   std::vector<char>& cells) {
  const Clipped kept = ClipToNear(triangle, nearDistance);
  if (kept.count < 3) return;
  float x[4], y[4];
  float minY = 1e30f, maxY = -1e30f;
  for (int i = 0; i < kept.count; ++i) {
    const GridPoint g = OnGrid(kept.corners[i], projection);
    x[i] = g.x;
    y[i] = g.y;
    minY = std::min(minY, y[i]);
    maxY = std::max(maxY, y[i]);
  }
  const int firstRow = std::max(0, static_cast<int>(std::ceil(minY)));
  const int lastRow = std::min(kRows - 1, static_cast<int>(std::floor(maxY)));
  for (int row = firstRow; row <= lastRow; ++row) {
    // The polygon is convex: the row crosses it in one span.
    float left = 1e30f, right = -1e30f;
    for (int i = 0; i < kept.count; ++i) {
      const int j = (i + 1) % kept.count;
      if ((y[i] > row) == (y[j] > row) && y[i] != row) continue;
      const float at = y[i] == y[j] ? std::min(x[i], x[j]) : x[i] + (row - y[i]) / (y[j] - y[i]) * (x[j] - x[i]);
      const float end = y[i] == y[j] ? std::max(x[i], x[j]) : at;
      left = std::min(left, at);
      right = std::max(right, end);
    }
    const int first = std::max(0, static_cast<int>(std::ceil(left)));
    const int last = std::min(kColumns - 1, static_cast<int>(std::floor(right)));
    for (int column = first; column <= last; ++column) cells[static_cast<size_t>(row) * kColumns + column] = 1;
  }
}

// What the kit's current camera sees of a model's frames.
class FrameView {
 public:
  explicit FrameView(const kit::Model& model) : model_(model) {}

  // Carries the frames of both bodies into eye space as the model and the camera stand now.
  void Look() {
    const MATRIX toEye = MMult(kit::ModelWorld(model_), kit::CurrentDrawState().view);
    points_.resize(kBodyFrameCount);
    for (int f = 0; f < kBodyFrameCount; ++f) {
      points_[f].clear();
      for (const VECTOR& v : model_.frames[f].vertices) {
        const VECTOR e = VTransform(v, toEye);
        points_[f].push_back({e.x, e.y, e.z});
      }
    }
  }

  // The share of the screen that the frames cover.
  float Share(const int (&frames)[2]) {
    // A body that fits in a third of the screen needs no closer look: its rectangle bounds it.
    const float bound = BoundingShare(frames);
    if (bound <= 1.0f / 3) return bound;
    const kit::DrawState& view = kit::CurrentDrawState();
    cells_.assign(kColumns * kRows, 0);
    for (int f : frames) {
      const std::vector<EyePoint>& points = points_[f];
      for (const kit::mqo::Triangle& t : model_.frames[f].triangles) {
        const EyePoint corners[3] = {points[t.v[0]], points[t.v[1]], points[t.v[2]]};
        CoverTriangle(corners, view.nearDistance, view.projection, cells_);
      }
    }
    return static_cast<float>(std::count(cells_.begin(), cells_.end(), 1)) / static_cast<float>(cells_.size());
  }

 private:
  // The share of the grid's cells within the rectangle round the frames' corners on screen; all of
  // them when a corner lies behind the near clip distance.
  float BoundingShare(const int (&frames)[2]) const {
    const kit::DrawState& view = kit::CurrentDrawState();
    float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
    for (int f : frames) {
      for (const EyePoint& p : points_[f]) {
        if (p.z < view.nearDistance) return 1;
        const GridPoint g = OnGrid(p, view.projection);
        left = std::min(left, g.x), right = std::max(right, g.x);
        bottom = std::min(bottom, g.y), top = std::max(top, g.y);
      }
    }
    const int columns = std::min(kColumns - 1, static_cast<int>(std::floor(right))) -
                        std::max(0, static_cast<int>(std::ceil(left))) + 1;
    const int rows = std::min(kRows - 1, static_cast<int>(std::floor(top))) -
                     std::max(0, static_cast<int>(std::ceil(bottom))) + 1;
    return static_cast<float>(std::max(0, columns) * std::max(0, rows)) / (kColumns * kRows);
  }

  const kit::Model& model_;
  std::vector<std::vector<EyePoint>> points_;
  std::vector<char> cells_;
};

// The most of the picture the body filled, and in which frame of the fly-around.
struct Worst {
  float share = 0;
  int frame = 0;
};

class FlyAroundView : public ::testing::Test {
 protected:
  void TearDown() override {
    kit::EnableCallLog(true);
    StopTestKit();
  }
};

TEST_F(FlyAroundView, TheCarsBodyNeverFillsMoreThanAThirdOfThePicture) {
  for (int course = 0; course < CourseCount; ++course) {
    for (int type = 0; type < HandlingTypeCount; ++type) {
      for (int slot = 0; slot < GetHandlingTypeCarCount(type); ++slot) {
        const int car = HandlingTypeCars[type][slot];
        SCOPED_TRACE("course " + std::to_string(course) + ", car " + std::to_string(car));
        StartTestKit();
        // The calls of a whole fly-around would only fill memory.
        kit::EnableCallLog(false);
        RaceSettings.mode = GAME_MODE_TIME_ATTACK;
        RaceSettings.course = course;
        RaceSettings.handlingType = type;
        RaceSettings.carSlot = slot;
        // The race set-up's steps that the camera and the car's pose depend on, in their order.
        LoadPlayerCar();
        ResetPlayerDrive();
        LoadRivalCar();
        LoadCourse();
        ResetRaceCamera();
        const kit::Model* body = kit::FindModel(PlayerCarModels.body);
        ASSERT_NE(body, nullptr);
        ASSERT_EQ(body->frames.size(), 5u);
        FrameView view(*body);
        Worst worst[2];
        // The race frame's steps up to the camera, until GO: the intro clock past 4000 ms.
        for (int frame = 1; frame == 1 || RaceCamera.introClock <= 4000; ++frame) {
          ASSERT_LT(frame, 1000) << "no GO";
          UpdateIntroCamera();
          UpdateEngineAndGears();
          UpdatePlayerCar();
          UpdateRaceCamera();
          HeadlessAdvanceClock(16);
          view.Look();
          for (int tuned = 0; tuned < 2; ++tuned) {
            const float share = view.Share(kBodyFrames[tuned]);
            if (share > worst[tuned].share) worst[tuned] = {share, frame};
          }
        }
        for (int tuned = 0; tuned < 2; ++tuned) {
          EXPECT_LE(worst[tuned].share, 1.0f / 3) << (tuned ? "tuned body" : "standard body") << " in frame "
                                                  << worst[tuned].frame;
        }
        StopTestKit();
      }
    }
  }
}

}  // namespace
