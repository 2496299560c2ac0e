// Small Ogg Vorbis files written by the tests themselves, and damage done to them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Writes `frames` frames at `rate` to path; sample(frame, channel) gives each value. False when
// the encoder refuses the layout or the file cannot be written.
bool WriteOgg(const std::string& path, int rate, int channels, int frames,
              const std::function<float(int frame, int channel)>& sample);

// A 440 Hz tone at half amplitude, the same on every channel.
bool WriteTone(const std::string& path, double seconds, int rate = 44100, int channels = 1);
// The same tone as the file's bytes; "" when the encoder refuses the layout.
std::string ToneBytes(double seconds, int rate = 44100, int channels = 1);

// Damaged tones whose every page still has a good checksum, so only the decoder can find the damage.
// The set-up header's first codebook gives every code the length one: the header parses, but no
// decoder can be built from it.
std::string ToneWithBrokenCodebook(double seconds);
// The identification header gives `rate` as the sample rate.
std::string ToneWithRate(double seconds, uint32_t rate);

// A tone of the given length whose audio packets are padded with zeros, which the decoder never
// reads, each packet on a page of its own, so that the file is exactly `bytes` long. "" when that
// many bytes do not fit the tone's packets.
std::string ToneOfSize(double seconds, size_t bytes);

// Every whole page's checksum made to match its bytes again, so that changed bytes inside pages pass
// the page checks.
void ResealPages(std::string& file);

bool WriteFileBytes(const std::string& path, const std::string& bytes);
// The file cut to `bytes` bytes.
void TruncateFile(const std::string& path, long bytes);
long FileSize(const std::string& path);
