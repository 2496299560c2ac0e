// Small Ogg Vorbis files written by the tests themselves, and damage done to them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Writes `frames` frames at `rate` to path; sample(frame, channel) gives each value. False when
// the encoder refuses the layout or the file cannot be written.
bool WriteOgg(const std::string& path, int rate, int channels, int frames,
              const std::function<float(int frame, int channel)>& sample);

// A 440 Hz tone at half amplitude, the same on every channel.
bool WriteTone(const std::string& path, double seconds, int rate = 44100, int channels = 1);
// The same tone as the file's bytes; "" when the encoder refuses the layout.
std::string ToneBytes(double seconds, int rate = 44100, int channels = 1);

// One link of a chained file: a tone in a stream of its own.
struct ToneLink {
  double seconds;
  int rate = 44100;
  int channels = 1;
};
// The links one after another, each with its own serial number: a chained file as players write
// it when they join tracks.
std::string ChainedTones(const std::vector<ToneLink>& links);

// An Ogg stream whose only packet is the text: intact pages, but no Vorbis in them.
std::string OggStreamOfText(const std::string& text, int serial);

// The stream with its first two pages made one: the identification header no longer has its page
// to itself, as the format wants.
std::string WithFirstPagesJoined(const std::string& stream);

// Copies of a one-stream file, renumbered 1, 2, ... and joined into a chain: quick to make even
// for thousands of streams.
std::string ChainedCopies(const std::string& stream, int copies);

// A short tone whose comment header carries one comment of `bytes` characters, as players' music
// carries cover art.
std::string ToneWithComment(size_t bytes);
// The bytes of the pages that carry a file's headers: of each stream, its pages up to the one that
// completes its third packet.
size_t HeaderPageBytes(const std::string& file);
// A short tone whose header pages come to exactly `bytes` bytes, its comment making up the size;
// "" when no comment length does.
std::string ToneWithHeaderPages(size_t bytes);

// Damaged tones whose every page still has a good checksum, so only the decoder can find the damage.
// The set-up header's last codebook gives every code the length one: the header parses, but no
// decoder can be built from it.
std::string ToneWithBrokenCodebook(double seconds);
// The identification header gives `rate` as the sample rate.
std::string ToneWithRate(double seconds, uint32_t rate);

// A tone of the given length whose audio packets are padded with zeros, which the decoder never
// reads, each packet on a page of its own, so that the file is exactly `bytes` long. "" when that
// many bytes do not fit the tone's packets.
std::string ToneOfSize(double seconds, size_t bytes);
// A short tone whose set-up header carries more codebooks, unused, of the numbers of entries given,
// with a value of 8 bits for each entry when `values` says so.
std::string ToneWithCodebooks(const std::vector<size_t>& added, bool values);
// A short tone whose set-up header carries more codebooks, unused, of at most 65536 entries each,
// that bring the entries of all its codebooks (values: false) or their values (true) to `total`;
// "" when they have more.
std::string ToneWithCodebooksTotalling(size_t total, bool values);

// Every whole page's checksum made to match its bytes again, so that changed bytes inside pages pass
// the page checks.
void ResealPages(std::string& file);

bool WriteFileBytes(const std::string& path, const std::string& bytes);
// The file cut to `bytes` bytes.
void TruncateFile(const std::string& path, long bytes);
long FileSize(const std::string& path);
