// The player's progress and its file: best TIME ATTACK runs, VS BATTLE wins and the unlock limits
// those wins open. The file "VELTRANE.dat" is the record as 77 little-endian 32-bit words.
#pragma once

#include <cstdint>

#include "records/course_index.h"

// One course's best TIME ATTACK run. The file keeps 10 section slots (12 on the advance courses,
// 1 and 4); the slots a course does not store stay 0.
struct CourseRecord {
  int32_t bestTotal;         // milliseconds
  int32_t sectionTimes[12];  // milliseconds, lap by lap
};

struct SaveDataRecord {
  CourseRecord courseRecords[CourseCount];
  int32_t winCount;               // VS BATTLE races won
  int32_t colourLimit;            // highest selectable colour index, 0..9
  int32_t dynamicCarLimit;        // highest selectable position in the dynamic list, 0..5
  int32_t mildCarLimit;           // highest selectable position in the mild list, 0..4
  int32_t tunedUnlocked;          // 1: tuned bodies can be chosen
  int32_t comLevel;               // highest computer-car level that can be chosen, 1..6
  int32_t altBackgrounds;         // 1: the course screen shows its alternate backgrounds
};

extern SaveDataRecord SaveData;

constexpr const char* SaveFileName = "VELTRANE.dat";
constexpr int SaveFileWords = 77;
constexpr int SaveFileBytes = SaveFileWords * 4;

// How many section slots each course keeps in the file.
constexpr int CourseSectionSlots[CourseCount] = {10, 12, 10, 10, 12, 10};

// The largest values a loaded record keeps: every sum of times and the next win stay far inside
// 32 bits, and the display's two minute digits hold any time (99'59'999).
constexpr int32_t MaxRecordTime = 5999999;
constexpr int32_t MaxWinCount = 999999;

// Sets every field to its fresh-start value.
int ResetSaveData();

// Reads the file over the fresh-start values and bounds every field to its range. A missing file
// gives the fresh-start values; a short one fills the record as far as it reaches.
int LoadSaveData();

// Replaces the file with the record. Returns 0 when the record is safely on disk, -1 when it is
// not, in which case the previous file is left as it was.
int WriteSaveData();

// The unlock rules, from SaveData.winCount.
int UpdateColourLimit();
int UpdateDynamicCarLimit();
int UpdateComLevel();

// Every unlock rule after a VS BATTLE win, in the order the finish sequence applies them.
int ApplyUnlockRules();

// The wins count with this race's win in; it stops at MaxWinCount.
int32_t WinsWithThisWin();
