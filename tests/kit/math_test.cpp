#include <gtest/gtest.h>

#include <cmath>

#include "kit/kit_math.h"

namespace {

constexpr float kEps = 1e-5f;

void ExpectNear(VECTOR a, VECTOR b) {
  EXPECT_NEAR(a.x, b.x, kEps);
  EXPECT_NEAR(a.y, b.y, kEps);
  EXPECT_NEAR(a.z, b.z, kEps);
}

TEST(KitMathTest, PositiveYawTurnsAheadTowardTheRight) {
  const float quarter = 1.5707964f;
  ExpectNear(VTransform(VGet(0, 0, 1), MGetRotY(quarter)), VGet(1, 0, 0));
  ExpectNear(VTransform(VGet(0, 0, 1), MGetRotY(-quarter)), VGet(-1, 0, 0));
  // The front end relies on this: a car facing -Z has its right side at -X.
  ExpectNear(VTransform(VGet(0, 0, -1), MGetRotY(quarter)), VGet(-1, 0, 0));
  const float a = 0.3f;
  ExpectNear(VTransform(VGet(2, 0, 5), MGetRotY(a)),
             VGet(2 * std::cos(a) + 5 * std::sin(a), 0, 5 * std::cos(a) - 2 * std::sin(a)));
}

TEST(KitMathTest, PitchTipsANoseAlongMinusZUpward) {
  const VECTOR nose = VTransform(VGet(0, 0, -1), MGetRotX(0.2f));
  EXPECT_GT(nose.y, 0.0f);
}

TEST(KitMathTest, NormOfZeroIsZeroAndCrossFollowsItsFormula) {
  ExpectNear(VNorm(VGet(0, 0, 0)), VGet(0, 0, 0));
  ExpectNear(VNorm(VGet(3, 0, 4)), VGet(0.6f, 0, 0.8f));
  // Road normal x left side vector gives the travel direction on a flat road.
  ExpectNear(VCross(VGet(0, 1, 0), VGet(-1, 0, 0)), VGet(0, 0, 1));
}

TEST(KitMathTest, TransformsComposeInRowVectorOrder) {
  const MATRIX scaleThenMove = MMult(MGetScale(VGet(2, 2, 2)), MGetTranslate(VGet(1, 0, 0)));
  ExpectNear(VTransform(VGet(1, 1, 1), scaleThenMove), VGet(3, 2, 2));
}

}  // namespace
