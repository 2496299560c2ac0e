// Steps of the race frame that record themselves, in place of the race's own.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The steps that ran since the calls were last cleared, in order, with the frame's own kit calls
// between them, up to the flip.
std::vector<std::string> RecordedFrame();
// Called by the step of that name after it has recorded itself.
void OnStep(const std::string& step, std::function<void()> action);
void ClearStepActions();
