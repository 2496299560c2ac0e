// Ogg Vorbis files from samples, the same bytes for the same samples on every run: the sample
// sounds and the sound tests' own files are written by this one encoder, and checked by decoding.
#pragma once

#include <functional>
#include <string>

namespace assetgen {

// `frames` frames of `channels` channels at `rate` Hz; sample(frame, channel) gives each value in
// -1..1. quality is on the encoder's scale (-0.1 smallest .. 1 best); the stream serial number is
// fixed by the caller. "" when the encoder refuses the settings.
std::string EncodeOggVorbis(int channels, int rate, int frames, float quality, int serial,
                            const std::function<float(int frame, int channel)>& sample);

// The largest magnitude of the decoded samples of a whole Ogg Vorbis file in memory, as a player
// hears them; below 0 when the bytes do not decode.
float DecodedPeak(const std::string& bytes);

}  // namespace assetgen
