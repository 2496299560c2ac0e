// Feeds arbitrary bytes to the save file's reader as the file itself. Whatever the file holds,
// every field loads inside its range, and the record written back reads back the same.
#include <cstdint>
#include <cstring>

#include "records/save_data.h"
#include "tests/kit/fuzz/fuzz_folder.h"

namespace {

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

bool Bounded(const SaveDataRecord& record) {
  for (int course = 0; course < CourseCount; ++course) {
    const CourseRecord& times = record.courseRecords[course];
    if (!InRange(times.bestTotal, 1, MaxRecordTime)) return false;
    for (int slot = 0; slot < 12; ++slot) {
      const int32_t low = 0, high = slot < CourseSectionSlots[course] ? MaxRecordTime : 0;
      if (!InRange(times.sectionTimes[slot], low, high)) return false;
    }
  }
  return InRange(record.winCount, 0, MaxWinCount) && InRange(record.colourLimit, 0, 9) &&
         InRange(record.dynamicCarLimit, 0, 5) && InRange(record.mildCarLimit, 0, 4) &&
         InRange(record.tunedUnlocked, 0, 1) && InRange(record.comLevel, 1, 6) && InRange(record.altBackgrounds, 0, 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterFreshFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::WriteInput(SaveFileName, data, size);
  LoadSaveData();
  if (!Bounded(SaveData)) __builtin_trap();
  const SaveDataRecord loaded = SaveData;
  if (WriteSaveData() != 0) __builtin_trap();
  LoadSaveData();
  if (std::memcmp(&loaded, &SaveData, sizeof loaded) != 0) __builtin_trap();
  return 0;
}
