#include "race/course_setup.h"

CourseInfoRecord CourseInfo;

void LoadCourse() {}
