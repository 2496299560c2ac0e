// The course of a race: its models, fog and light, laps and time budget.
#pragma once

struct CourseInfoRecord {
  int course;
  int courseModel;
  int skyModel;
  int laps;
  int timeBudget;
  int extensionSeconds;
  int extensionLatch;
};

extern CourseInfoRecord CourseInfo;

void LoadCourse();

// The files LoadCourse loads for a course index, the course model and its sky; null outside 0..5.
const char* CourseModelFile(int course);
const char* SkyModelFile(int course);
