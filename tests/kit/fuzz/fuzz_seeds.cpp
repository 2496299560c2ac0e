// Writes the fuzz targets' seed corpora: a few of the smaller sample assets and the damaged files
// the tests make, each where its target looks (mqo/, image/, ogg/, save/ under the folder given).
// The image and Ogg targets take a first byte saying how to use the rest (see their sources); the
// seeds ask for good checksums, as the files have them.
//   fuzz_seeds <sample assets folder> <seed folder>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "records/save_data.h"
#include "tests/kit/image_files.h"
#include "tests/kit/ogg_fixture.h"

namespace fs = std::filesystem;

namespace {

// Bit 0 of the leading byte that WriteImages and WriteSounds put before each file; WriteSounds ORs
// it into its own bits.
constexpr uint8_t kGoodChecksums = 1;

// Any failed write ends the program with status 1, so a run never returns 0 with a seed left
// unwritten.
void Write(const fs::path& path, const std::string& bytes) {
  if (!WriteFileBytes(path.string(), bytes)) {
    std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

// Copies each byte as a char, so binary data, zero bytes included, passes through unchanged.
std::string Bytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A missing or unreadable file gives an empty string, because ReadBytes returns an empty vector
// then.
std::string FileBytes(const fs::path& path) { return Bytes(ReadBytes(path.string())); }

// Up to `count` files of the folder with one of the extensions, spread over the sizes below
// maxBytes (small inputs fuzz fastest).
std::vector<fs::path> SmallFiles(const fs::path& folder, std::vector<std::string> extensions, size_t count,
                                 uintmax_t maxBytes) {
  std::vector<fs::path> files;
  // directory_iterator throws if the folder cannot be opened, so a wrong assets path fails loudly.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && entry.file_size() <= maxBytes &&
        std::find(extensions.begin(), extensions.end(), extension) != extensions.end())
      files.push_back(entry.path());
  }
  // Ties in size are broken by path, so the same folder gives the same order and the same seeds on
  // every run.
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return fs::file_size(a) != fs::file_size(b) ? fs::file_size(a) < fs::file_size(b) : a < b;
  });
  std::vector<fs::path> picked;
  // The indices are spread evenly from smallest to largest. With 10 files and count 3 they are 0,
  // 4 and 9. With count 1 the divisor is clamped to 1, giving index 0. With 2 files and count 6
  // they are 0,0,0,0,0,1.
  for (size_t i = 0; i < count && !files.empty(); ++i)
    picked.push_back(files[i * (files.size() - 1) / std::max<size_t>(count - 1, 1)]);
  // The picked indices never decrease, so any duplicates sit next to each other and unique removes
  // them all; the 0,0,0,0,0,1 case leaves two files.
  picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
  return picked;
}

void WriteModels(const fs::path& assets, const fs::path& out) {
  // 16 << 10 is 16384 bytes, the size limit for a sample to be used.
  for (const fs::path& model : SmallFiles(assets / "Model", {".mqo"}, 3, 16 << 10))
    Write(out / model.filename(), FileBytes(model));
}

void WriteImages(const fs::path& assets, const fs::path& out) {
  auto write = [&](const std::string& name, const std::string& bytes) {
    Write(out / name, std::string(1, static_cast<char>(kGoodChecksums)) + bytes);
  };
  for (const fs::path& image : SmallFiles(assets / "Graph", {".png", ".jpg"}, 6, 16 << 10))
    write(image.filename().string(), FileBytes(image));
  // An 8 by 6 RGBA picture is 192 bytes. Since i * 29 wraps modulo 256, the bytes vary without any
  // pattern repeating soon.
  std::vector<uint8_t> rgba(8 * 6 * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 29);
  // The writers take a path, so each generated picture goes to this scratch file, is read back,
  // and only its bytes are kept as a seed.
  const fs::path scratch = out / "scratch";
  WriteInterlacedPng(scratch.string(), 8, 6, rgba);
  write("interlaced.png", FileBytes(scratch));
  WriteJpeg(scratch.string(), 8, 6, rgba);
  write("picture.jpg", FileBytes(scratch));
  WriteProgressiveJpeg(scratch.string(), 8, 6, rgba, 10);
  write("progressive.jpg", FileBytes(scratch));
  fs::remove(scratch);
  const std::vector<uint8_t> fewBytes = Deflate({0, 1, 2, 3, 4});
  write("declares_16384_square.png", Bytes(BuildPng(16384, 16384, {{"IDAT", fewBytes}})));
  write("declares_1024_square.png", Bytes(BuildPng(1024, 1024, {{"IDAT", fewBytes}})));
  write("text_declaring_1600_MB.png",
        Bytes(BuildPng(1, 1, {{"tEXt", {'T', 'i', 't', 'l', 'e', 0, 'x'}, 1600000000}, BlankPixels(1, 1)})));
  std::vector<uint8_t> text = {'T', 'i', 't', 'l', 'e', 0, 0};
  // One MiB of 'x' deflates to a few bytes, so the seed stays small yet inflates to a megabyte.
  // The text before it is the keyword, its terminator and compression method 0.
  const std::vector<uint8_t> packed = Deflate(std::vector<uint8_t>(1 << 20, 'x'));
  text.insert(text.end(), packed.begin(), packed.end());
  write("text_inflating_to_1_MB.png", Bytes(BuildPng(2, 3, {{"zTXt", text}, BlankPixels(2, 3)})));
}

void WriteSounds(const fs::path& assets, const fs::path& out) {
  auto write = [&](const std::string& name, uint8_t how, const std::string& bytes) {
    Write(out / name, std::string(1, static_cast<char>(how | kGoodChecksums)) + bytes);
  };
  for (const fs::path& sound : SmallFiles(assets / "Sound", {".ogg"}, 2, 16 << 10))
    write(sound.filename().string(), 2, FileBytes(sound));
  write("tone_mono.ogg", 2, ToneBytes(0.2));
  write("tone_stereo_48000.ogg", 0, ToneBytes(0.3, 48000, 2));
  // 4 << 2 becomes 17 with bit 0. The Ogg target's (17 >> 2) % 8 = 4 then picks rate 44100, while
  // the 2 used elsewhere sets bit 1 and gives (3 >> 2) % 8 = 0, the file's own rate.
  write("tone_streamed.ogg", 4 << 2, ToneBytes(5.5, 8000));
  write("broken_codebook.ogg", 2, ToneWithBrokenCodebook(0.2));
  write("rate_beyond_int.ogg", 0, ToneWithRate(0.2, 3000000000u));
  write("rate_one_hertz.ogg", 0, ToneWithRate(0.2, 1));
  write("chain_of_three.ogg", 2, ChainedTones({{0.05}, {0.1}, {0.05}}));
  write("chain_at_two_rates.ogg", 0, ChainedTones({{0.05, 8000}, {0.05}}));
  write("chain_ending_in_text.ogg", 0, ToneBytes(0.05) + OggStreamOfText("no Vorbis here", 2));
  write("ordered_codebooks.ogg", 2, ToneWithCodebooks({300, 5}, true));
}

// The save files the game itself writes, and the damage the reader must bound.
void WriteSaves(const fs::path& out) {
  // WriteSaveData writes SaveFileName into the working directory, so each save is made inside out
  // and then renamed there.
  const fs::path here = fs::current_path();
  fs::current_path(out);
  auto save = [](const char* name) {
    if (WriteSaveData() != 0) std::exit(1);
    // Moving the file aside lets the next WriteSaveData create SaveFileName afresh instead of
    // overwriting the last seed.
    fs::rename(SaveFileName, name);
  };
  ResetSaveData();
  save("fresh.dat");
  SaveData.winCount = 40;
  // The unlock rules are applied after winCount is raised, so the unlocked state stored in the
  // file follows from the win count.
  ApplyUnlockRules();
  SaveData.courseRecords[1].bestTotal = 83456;
  save("unlocked.dat");
  // The old directory is restored before out is used again, because out may be a relative path
  // that would resolve wrongly from inside itself.
  fs::current_path(here);
  const std::string fresh = FileBytes(out / "fresh.dat");
  // The three damaged saves keep the fresh save's sizes: half of it, twice it, and the same length
  // filled with 0xff bytes.
  Write(out / "short.dat", fresh.substr(0, fresh.size() / 2));
  Write(out / "long.dat", fresh + fresh);
  Write(out / "all_ones.dat", std::string(fresh.size(), '\xff'));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds <sample assets folder> <seed folder>\n");
    return 2;
  }
  const fs::path assets = argv[1], seeds = argv[2];
  // Earlier seeds are wiped first, so no stale file from another run is left in a target's corpus.
  fs::remove_all(seeds);
  for (const char* target : {"mqo", "image", "ogg", "save"}) fs::create_directories(seeds / target);
  WriteModels(assets, seeds / "mqo");
  WriteImages(assets, seeds / "image");
  WriteSounds(assets, seeds / "ogg");
  WriteSaves(seeds / "save");
  return 0;
}
