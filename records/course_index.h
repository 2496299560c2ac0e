// The six courses by index: 0 beginner, 1 advance, 2 expert, and 3..5 the same three layouts
// driven in reverse, each a model of its own. The layout of a course is its index modulo 3.
#pragma once

constexpr int CourseCount = 6;

inline bool IsKnownCourse(int course) { return course >= 0 && course < CourseCount; }
