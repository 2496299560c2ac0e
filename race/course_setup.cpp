#include "race/course_setup.h"

#include "kit/kit.h"
#include "race/rival_car_setup.h"
#include "records/course_index.h"

CourseInfoRecord CourseInfo;

namespace {

constexpr float CourseScale = 45.0f;
constexpr float FogStart = 2000.0f;
constexpr float FogEnd = 15000.0f;
constexpr int CollisionDivisions = 8;
constexpr int CollisionBodyFrame = 4;
constexpr int StartTimeBudget = 50;

struct CourseSetting {
  const char* courseFile;
  const char* skyFile;
  int fog;
  int fogColour[3];
  int light;
  VECTOR lightDirection;  // passed as written, not normalised
  COLOR_F specular;
  int laps;
  int extensionSeconds;
};

// By course index: beginner, advance, expert, then the same three driven in reverse.
const CourseSetting CourseSettings[CourseCount] = {
    {"Model\\beginner.mqo", "Model\\beginsky.mqo", FALSE, {0, 0, 0}, FALSE, {0, -1, 0}, {0, 0, 0, 0}, 5, 14},
    {"Model\\advance.mqo", "Model\\sky.mqo", TRUE, {255, 255, 255}, TRUE, {-1, -1, 0}, {0, 0, 0, 0}, 4, 12},
    {"Model\\expert.mqo", "Model\\expertsky.mqo", FALSE, {0, 0, 0}, TRUE, {0, -1, -1}, {0, 0, 0, 0}, 2, 20},
    {"Model\\beginnerRev.mqo", "Model\\beginsky.mqo", TRUE, {0, 0, 0}, FALSE, {0, -1, 0}, {0, 0, 0, 0}, 5, 14},
    {"Model\\advanceRev.mqo", "Model\\sky.mqo", FALSE, {0, 0, 0}, TRUE, {-1, -1, 0}, {0, 0, 0, 0}, 4, 12},
    {"Model\\expertRev.mqo", "Model\\expertskyRev.mqo", FALSE, {0, 0, 0}, TRUE, {0, -1, -1}, {0.5f, 0, 0, 0}, 2, 20},
};

static_assert(sizeof(CourseSettings) / sizeof(CourseSettings[0]) == CourseCount);

}  // namespace

// The fog and light stay in force after the race: the menus set their own light but no fog.
void LoadCourse() {
  if (!IsKnownCourse(CourseInfo.course)) return;
  const CourseSetting& setting = CourseSettings[CourseInfo.course];

  CourseInfo.courseModel = MV1LoadModel(setting.courseFile);
  CourseInfo.skyModel = MV1LoadModel(setting.skyFile);

  SetFogEnable(setting.fog);
  if (setting.fog) {
    SetFogStartEnd(FogStart, FogEnd);
    SetFogColor(setting.fogColour[0], setting.fogColour[1], setting.fogColour[2]);
  }

  SetLightSpcColor(GetColorF(setting.specular.r, setting.specular.g, setting.specular.b, setting.specular.a));
  SetLightEnable(setting.light);
  SetLightDirection(setting.lightDirection);
  CourseInfo.laps = setting.laps;

  const VECTOR scale = VGet(CourseScale, CourseScale, CourseScale);
  MV1SetScale(CourseInfo.courseModel, scale);
  MV1SetScale(CourseInfo.skyModel, scale);

  // No query reads the whole-course data: each names one frame, which takes its own at first use.
  // The player's capsule tests the computer car's collision body.
  MV1SetupCollInfo(CourseInfo.courseModel, -1, CollisionDivisions, CollisionDivisions, CollisionDivisions);
  MV1SetupCollInfo(RivalCar.models.body, CollisionBodyFrame, CollisionDivisions, CollisionDivisions,
                   CollisionDivisions);

  CourseInfo.timeBudget = StartTimeBudget;
  CourseInfo.extensionSeconds = setting.extensionSeconds;
  CourseInfo.extensionLatch = 0;
}

const char* CourseModelFile(int course) { return IsKnownCourse(course) ? CourseSettings[course].courseFile : nullptr; }

const char* SkyModelFile(int course) { return IsKnownCourse(course) ? CourseSettings[course].skyFile : nullptr; }
