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
