// Ogg Vorbis files from mono samples, the same bytes for the same samples on every run.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Samples in -1..1 at `rate` Hz; quality on the encoder's scale (-0.1 smallest .. 1 best); the
// stream serial number is fixed by the caller. "" when the encoder refuses the settings.
std::string EncodeOggVorbis(const std::vector<float>& samples, int rate, float quality, int serial);

}  // namespace assetgen
