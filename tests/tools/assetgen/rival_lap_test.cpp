// The computer car has no path: walls and guide walls alone must turn it round each course. This
// drives it as the race does (ground probes, slides along guide walls and walls, lap zones) and
// checks that it laps every course on the road, in order, and on the course map.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kit/core/image/images.h"
#include "tests/tools/assetgen/course_cases.h"

namespace worldtest {
namespace {

// More frames than any lap takes at the slowest velocity tried.
constexpr int kFrameLimit = 60 * 600;

// A lap event: crossing the line forward, or passing the next checkpoint.
struct LapEvent {
  int frame;
  VECTOR position;
  VECTOR travel;
};

struct LapRun {
  std::vector<LapEvent> events;  // first crossing, the checkpoints in order, next crossing
  int laps = 0;
  int sector = 0;
  int reverseDebt = 0;
  int frames = 0;
  int offRoadFrames = 0;
  int wallTouches = 0;
  int unusedCheckpointFrames = 0;
  std::vector<VECTOR> path;
};

class RivalLap : public CourseTest {
 protected:
  // Slides the travel direction along every polygon the car's capsule touches and pushes the car
  // out by 10 along each polygon's normal; returns the number of polygons.
  int Slide(int frame, VECTOR& position, VECTOR& travel, VECTOR heading) const {
    MV1_COLL_RESULT_POLY_DIM dim =
        MV1CollCheck_Capsule(course, frame, VAdd(position, VScale(heading, kCapsuleFront)),
                             VAdd(position, VScale(heading, kCapsuleRear)), kCapsuleRadius);
    for (int i = 0; i < dim.HitNum; ++i) {
      const VECTOR n = MV1CollCheck_GetResultPoly(dim, i).Normal;
      travel = VAdd(travel, VScale(n, -VDot(travel, n)));
      position = VAdd(position, VScale(n, 10));
    }
    const int touched = dim.HitNum;
    MV1CollResultPolyDimTerminate(dim);
    return touched;
  }

  LapRun Drive(float velocity) const {
    const CourseCase& c = GetParam();
    LapRun run;
    VECTOR position = c.rival, travel = VGet(0, 0, 1);
    VECTOR probes[2] = {VAdd(position, VGet(-kHalfTrack, 0, kFrontAxle)),
                        VAdd(position, VGet(kHalfTrack, 0, kFrontAxle))};
    int zoneState = 0;
    for (run.frames = 1; run.frames <= kFrameLimit && run.laps < 2; ++run.frames) {
      travel.y = 0;
      travel = VNorm(travel);
      const VECTOR heading = travel;
      const VECTOR side[2] = {VGet(-travel.z, 0, travel.x), VGet(travel.z, 0, -travel.x)};

      // Ground: follow the road's normal and settle 12 to 16 units above it.
      MV1_COLL_RESULT_POLY ground[2];
      for (int p = 0; p < 2; ++p) ground[p] = MV1CollCheck_Line(course, kRoad, probes[p], VSub(probes[p], VGet(0, 40, 0)));
      if (!ground[0].HitFlag || !ground[1].HitFlag) ++run.offRoadFrames;
      if (ground[0].HitFlag || ground[1].HitFlag) {
        const VECTOR normal = ground[0].HitFlag ? ground[0].Normal : ground[1].Normal;
        travel = VNorm(VCross(normal, side[0]));
        for (int p = 0; p < 2; ++p) position.y += ground[p].HitPosition.y > probes[p].y - 12 ? 1.0f : 0.0f;
        for (int p = 0; p < 2; ++p) position.y -= ground[p].HitPosition.y < probes[p].y - 16 ? 1.0f : 0.0f;
      } else {
        position.y -= 1;
      }
      Slide(kGuideWalls, position, travel, heading);
      run.wallTouches += Slide(kWalls, position, travel, heading);
      position = VAdd(position, VScale(travel, velocity));
      for (int p = 0; p < 2; ++p) probes[p] = VAdd(VAdd(position, VScale(travel, kFrontAxle)), VScale(side[p], kHalfTrack));
      run.path.push_back(position);

      // The lap count as the race keeps it: zone B before zone A in each frame.
      const bool onA = Under(kZoneA, position), onB = Under(kZoneB, position);
      if (!onA && !onB) zoneState = 0;
      if (onB) {
        if (zoneState == 1 && run.reverseDebt == 0) {
          ++run.laps;
          if (run.laps == 2 && run.sector != c.checkpoints) return run;
          run.sector = 0;
          run.events.push_back({run.frames, position, travel});
        } else if (zoneState == 1) {
          --run.reverseDebt;
        }
        zoneState = 2;
      }
      if (onA) {
        if (zoneState == 2) ++run.reverseDebt;
        zoneState = 1;
      }
      for (int j = 1; j <= 4; ++j) {
        const bool on = Under(kCheckpoint1 + j - 1, position);
        if (on && j > c.checkpoints) ++run.unusedCheckpointFrames;
        if (on && run.reverseDebt == 0 && run.sector == j - 1 && run.laps > 0) {
          run.sector = j;
          run.events.push_back({run.frames, position, travel});
        }
      }
    }
    return run;
  }
};

TEST_P(RivalLap, LapsInOrderOnTheRoadWithinTheGuideWallsAtTwoHundredKmh) {
  const CourseCase& c = GetParam();
  const LapRun run = Drive(50);
  ASSERT_EQ(run.laps, 2) << "after " << run.frames << " frames";
  EXPECT_EQ(run.reverseDebt, 0);
  EXPECT_EQ(run.offRoadFrames, 0);
  EXPECT_EQ(run.wallTouches, 0) << "the guide walls keep the computer car off the walls";
  EXPECT_EQ(run.unusedCheckpointFrames, 0);
  ASSERT_EQ(run.events.size(), static_cast<size_t>(c.checkpoints + 2));
  // Every section fits its time extension at 200 km/h.
  for (size_t i = 1; i < run.events.size(); ++i) {
    EXPECT_LE(run.events[i].frame - run.events[i - 1].frame, c.extensionSeconds * 60) << "section " << i;
  }
  const float lap = 50.0f * (run.events.back().frame - run.events.front().frame);
  RecordProperty("lap_length", static_cast<int>(lap));
  // Each checkpoint a lap passes lies across the whole road.
  for (size_t i = 1; i + 1 < run.events.size(); ++i) {
    const LapEvent& e = run.events[i];
    ExpectAcrossTheRoad(static_cast<int>(kCheckpoint1 + i - 1), VAdd(e.position, VScale(e.travel, 150)),
                        VGet(e.travel.z, 0, -e.travel.x));
  }
}

TEST_P(RivalLap, LapsAtEveryVelocityFromTheStartToItsTopCap) {
  for (const float velocity : {5.0f, 25.0f, GetParam().rivalTopSpeed}) {
    const LapRun run = Drive(velocity);
    ASSERT_EQ(run.laps, 2) << "velocity " << velocity << ", after " << run.frames << " frames";
    EXPECT_EQ(run.offRoadFrames, 0) << "velocity " << velocity;
    EXPECT_EQ(run.wallTouches, 0) << "velocity " << velocity;
  }
}

TEST_P(RivalLap, CarDotsOfTheLapLandOnTheMappedRoad) {
  const auto pixels = kit::GetImagePixels(LoadGraph(GetParam().map));
  ASSERT_NE(pixels, nullptr);
  ASSERT_EQ(pixels->width, 200);
  ASSERT_EQ(pixels->height, 200);
  const MapPlacement& m = GetParam().placement;
  std::vector<VECTOR> dots = Drive(50).path;
  dots.push_back(GetParam().player);
  for (const VECTOR& p : dots) {
    const int dx = static_cast<int>(m.x0 - (m.xc - p.x) / m.sx);
    const int dy = static_cast<int>(m.y0 + (m.zc - p.z) / m.sz) - 275;
    ASSERT_TRUE(dx >= 0 && dx < 200 && dy >= 0 && dy < 200) << p.x << ", " << p.z;
    ASSERT_GT(pixels->rgba[(static_cast<size_t>(dy) * 200 + dx) * 4 + 3], 128) << p.x << ", " << p.z;
  }
}

INSTANTIATE_TEST_SUITE_P(Courses, RivalLap, testing::ValuesIn(kCourses), CourseName);

}  // namespace
}  // namespace worldtest
