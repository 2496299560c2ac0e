/*
 * Tests kit::HandleTable. Across three rounds of adding, then clearing or removing, handles from
 * an int table and a double table never repeat, and none is 0 or -1. A removed or never-issued
 * handle makes Find return null, and a second Remove of the same handle returns false.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "kit/core/base/handles.h"

namespace {

TEST(HandleTableTest, NumbersAreNeverReusedAcrossKindsOrAfterAFree) {
  kit::HandleTable<int> images;
  kit::HandleTable<double> sounds;
  std::set<int> seen;
  for (int round = 0; round < 3; ++round) {
    const int image = images.Add(std::make_unique<int>(round));
    const int sound = sounds.Add(std::make_unique<double>(round));
    EXPECT_TRUE(seen.insert(image).second);
    EXPECT_TRUE(seen.insert(sound).second);
    images.Clear();
    sounds.Remove(sound);
  }
  EXPECT_EQ(seen.count(0), 0u);
  EXPECT_EQ(seen.count(-1), 0u);
}

TEST(HandleTableTest, StaleAndUnknownHandlesFindNothing) {
  kit::HandleTable<int> table;
  const int handle = table.Add(std::make_unique<int>(7));
  ASSERT_NE(table.Find(handle), nullptr);
  EXPECT_EQ(*table.Find(handle), 7);
  EXPECT_TRUE(table.Remove(handle));
  EXPECT_FALSE(table.Remove(handle));
  for (int bad : {handle, 0, -1, handle + 1000}) EXPECT_EQ(table.Find(bad), nullptr) << bad;
}

}  // namespace
