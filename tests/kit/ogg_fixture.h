// Small Ogg Vorbis files written by the tests themselves.
#pragma once

#include <functional>
#include <string>

// Writes `frames` frames at `rate` to path; sample(frame, channel) gives each value. False when
// the encoder refuses the layout or the file cannot be written.
bool WriteOgg(const std::string& path, int rate, int channels, int frames,
              const std::function<float(int frame, int channel)>& sample);

// A 440 Hz tone at half amplitude, the same on every channel.
bool WriteTone(const std::string& path, double seconds, int rate = 44100, int channels = 1);

// The file cut to `bytes` bytes.
void TruncateFile(const std::string& path, long bytes);
long FileSize(const std::string& path);
