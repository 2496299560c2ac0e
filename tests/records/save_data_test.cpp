/*
 * Checks the save record against a layout written out here on its own: 77 little-endian 32-bit
 * words, 308 bytes, six course blocks of a total and its section times, then seven progress words.
 * MemoryWord maps each file word to its SaveData field, so MemoryWords and SetMemoryWords read and
 * fill the whole record in file order, while Encode and Decode turn words into file bytes and
 * back. Each SaveDataTest moves into a fresh temporary folder, where the game's relative save name
 * lands, and scrambles every field first. The tests cover loading odd, short, long and
 * out-of-range files, writes through links, failed writes, kept permission bits and owners, and
 * the unlock rules driven by the win count.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "records/save_data.h"

namespace fs = std::filesystem;

namespace {

using Words = std::vector<int32_t>;
using Bytes = std::vector<unsigned char>;

// The file layout, written out independently of the game code: each course's first word and
// section count, then the seven progress words from word 70 on.
constexpr int CourseFirstWord[6] = {0, 11, 24, 35, 46, 59};
// Courses 1 and 4 store 12 sections, the rest 10; with one total each, the six blocks fill words 0
// to 69, so course 1 runs from its total at word 11 to its last section at word 23.
constexpr int CourseSections[6] = {10, 12, 10, 10, 12, 10};
// Only kWins is given a value; the six after it follow at 71 to 76, making 76 the file's last
// word.
enum ProgressWord { kWins = 70, kColour, kDynamic, kMild, kTuned, kComLevel, kAltBackgrounds };

// The record a load gives when there is no save file: a total of 1200000 for a 12-section course
// and 900000 otherwise, every stored section 100000, then wins 0, colour 2, dynamic 3, mild 3,
// tuned 0, COM level 1 and alt backgrounds 0.
Words DefaultWords() {
  Words w;
  for (int c = 0; c < 6; ++c) {
    w.push_back(CourseSections[c] == 12 ? 1200000 : 900000);
    w.insert(w.end(), CourseSections[c], 100000);
  }
  w.insert(w.end(), {0, 2, 3, 3, 0, 1, 0});
  return w;
}

// A valid record unlike the defaults in every word.
Words SampleWords() {
  Words w;
  for (int c = 0; c < 6; ++c) {
    // Totals of 500000 to 505000 and sections such as 40203 for course 2's fourth keep every word
    // distinct, so a word read into the wrong place shows.
    w.push_back(500000 + 1000 * c);
    for (int s = 0; s < CourseSections[c]; ++s) w.push_back(40000 + 100 * c + s);
  }
  // Each progress value lies inside the range a load keeps, so loading this record changes none of
  // them.
  w.insert(w.end(), {42, 6, 4, 4, 1, 5, 1});
  return w;
}

// Finds the course block holding word n: the block's first word is the total, and a later word
// maps to section slot n minus the first word minus one, so word 23 is course 1's
// sectionTimes[11]. Words 70 to 76 index the progress list, so n must lie in 0 to 76. No word maps
// to slots 10 and 11 of a 10-section course.
int32_t& MemoryWord(int n) {
  for (int c = 0; c < 6; ++c) {
    CourseRecord& r = SaveData.courseRecords[c];
    if (n == CourseFirstWord[c]) return r.bestTotal;
    if (n > CourseFirstWord[c] && n <= CourseFirstWord[c] + CourseSections[c]) return r.sectionTimes[n - CourseFirstWord[c] - 1];
  }
  int32_t* progress[] = {&SaveData.winCount,      &SaveData.colourLimit, &SaveData.dynamicCarLimit, &SaveData.mildCarLimit,
                         &SaveData.tunedUnlocked, &SaveData.comLevel,    &SaveData.altBackgrounds};
  return *progress[n - kWins];
}

// Gathers the record in file order, so comparing with DefaultWords or SampleWords checks every
// stored field at once.
Words MemoryWords() {
  Words w;
  for (int n = 0; n < 77; ++n) w.push_back(MemoryWord(n));
  return w;
}

// w must hold at least 77 words; the unstored section slots are left as they are.
void SetMemoryWords(const Words& w) {
  for (int n = 0; n < 77; ++n) MemoryWord(n) = w[n];
}

// Least significant byte first, going through uint32_t so negatives keep their bits: 1200000,
// which is 0x00124F80, becomes 80 4F 12 00, and -1 becomes four FF bytes.
Bytes Encode(const Words& words) {
  Bytes b;
  for (int32_t v : words)
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i)));
  return b;
}

// The inverse of Encode; any bytes after the last whole word are dropped.
Words Decode(const Bytes& bytes) {
  Words w(bytes.size() / 4);
  for (size_t n = 0; n < w.size(); ++n) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[n * 4 + i]) << (8 * i);
    w[n] = static_cast<int32_t>(v);
  }
  return w;
}

// Opens the save name as given, so a link there is written through to its target.
void WriteSaveFile(const Bytes& bytes) {
  std::ofstream out("VELTRANE.dat", std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Yields no bytes when the name is missing or is not a regular file after following links, so a
// folder or FIFO at the name is never opened.
Bytes ReadSaveFile() {
  std::error_code unreadable;  // links that go round in a circle
  if (!fs::is_regular_file("VELTRANE.dat", unreadable)) return {};
  std::ifstream in("VELTRANE.dat", std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Clears the current folder, which is the test's own temporary folder.
void EmptyFolder() {
  for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
}

// Top-level names only; a link is listed under its own name and is not followed.
std::set<std::string> FolderEntries() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) names.insert(entry.path().filename().string());
  return names;
}

// Every test runs in a fresh empty folder of its own, with the record scrambled beforehand so a
// load that forgets a field shows.
class SaveDataTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the six X's and creates the folder; moving into it points the game's relative
  // save name there, and home_ is kept so TearDown can step out before deleting it.
  void SetUp() override {
    home_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "veltrane-save-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    fs::current_path(folder_);
    // A run of failed writes is reported once; one an earlier test left must not silence this one.
    ASSERT_EQ(WriteSaveData(), 0);
    // The write above left a save; removing it leaves the folder empty.
    fs::remove("VELTRANE.dat");
    // -7 lies below every progress range and is a negative section time, so a field the load fails
    // to set keeps a value no correct load gives.
    SetMemoryWords(Words(77, -7));
  }
  void TearDown() override {
    fs::current_path(home_);
    std::error_code ignored;
    // The error_code form keeps a failed removal from throwing out of TearDown.
    fs::remove_all(folder_, ignored);
  }
  fs::path home_;
  fs::path folder_;
};

// A missing file is the plain first start: the load returns 0 with no output, gives the defaults
// and leaves the folder empty.
TEST_F(SaveDataTest, MissingFileGivesTheFreshStartAndWritesNothing) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadSaveData(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(MemoryWords(), DefaultWords());
  EXPECT_EQ(SaveData.courseRecords[1].bestTotal, 1200000);
  EXPECT_EQ(SaveData.colourLimit, 2);
  EXPECT_EQ(SaveData.comLevel, 1);
  // The slots a 10-section course does not store hold nothing.
  EXPECT_EQ(SaveData.courseRecords[0].sectionTimes[10], 0);
  EXPECT_EQ(SaveData.courseRecords[0].sectionTimes[11], 0);
  EXPECT_TRUE(FolderEntries().empty());
}

// Runs `call`, which must not wait on the FIFO at `fifo` (nullptr: there is none). A call still
// waiting after two seconds fails the test, and opening the FIFO from the other end releases it.
void ExpectNoWait(const char* fifo, const std::function<void()>& call) {
  // The future from std::async waits in its destructor for the call to end, so even the early
  // return comes back only after the call has finished.
  auto done = std::async(std::launch::async, call);
  if (fifo == nullptr || done.wait_for(std::chrono::seconds(2)) == std::future_status::ready) return;
  ADD_FAILURE() << "waited on the FIFO " << fifo;
  // A waiting writer needs its reader until it is done; a waiting reader reads the end at once.
  const int reader = open(fifo, O_RDONLY | O_NONBLOCK);
  // Non-blocking opens cannot hang here; the write end opens because the read end above is already
  // open.
  const int writer = open(fifo, O_WRONLY | O_NONBLOCK);
  if (writer >= 0) close(writer);
  done.wait();
  if (reader >= 0) close(reader);
}

// Each case puts something other than a regular file at the save name; the load must fall back to
// the defaults, print one line, not block on a FIFO and leave that entry as it is.
TEST_F(SaveDataTest, ASaveNameThatIsNoRegularFileGivesTheFreshStartWithOneLineAndNoWait) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool fifo;
  };
  const Case cases[] = {
      {"a folder", [] { fs::create_directory("VELTRANE.dat"); }, false},
      {"a FIFO", [] { ASSERT_EQ(mkfifo("VELTRANE.dat", 0666), 0); }, true},
      {"a link to a device", [] { fs::create_symlink("/dev/zero", "VELTRANE.dat"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's entry.
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
    c.arrange();
    // Scrambled again, so the defaults checked come from this case's own load.
    SetMemoryWords(Words(77, -7));
    testing::internal::CaptureStderr();
    // Only the FIFO case gets a name to release; the folder and device loads are simply waited
    // for.
    ExpectNoWait(c.fifo ? "VELTRANE.dat" : nullptr, [] { LoadSaveData(); });
    const std::string diagnostics = testing::internal::GetCapturedStderr();
    EXPECT_EQ(MemoryWords(), DefaultWords());
    EXPECT_EQ(std::count(diagnostics.begin(), diagnostics.end(), '\n'), 1) << diagnostics;
    EXPECT_EQ(FolderEntries(), std::set<std::string>{"VELTRANE.dat"});
  }

  // A link to a save file is read through.
  for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
  // 308 bytes is the whole encoded sample; the temporary stream closes at the end of the
  // statement, so the file is complete before the link to it is made.
  std::ofstream("real.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(Encode(SampleWords()).data()), 308);
  fs::create_symlink("real.dat", "VELTRANE.dat");
  LoadSaveData();
  EXPECT_EQ(MemoryWords(), SampleWords());
}

// Defaults with four words changed: each must land in its field, including course 2's total
// straight after course 1's twelfth section.
TEST_F(SaveDataTest, WordsLieInTheirPlaces) {
  Words w = DefaultWords();
  w[11] = 777000;   // course 1 total
  w[23] = 12345;    // course 1, last of its 12 sections
  w[24] = 888000;   // course 2 total
  w[kComLevel] = 4;
  WriteSaveFile(Encode(w));
  LoadSaveData();
  EXPECT_EQ(SaveData.courseRecords[1].bestTotal, 777000);
  EXPECT_EQ(SaveData.courseRecords[1].sectionTimes[11], 12345);
  EXPECT_EQ(SaveData.courseRecords[2].bestTotal, 888000);
  EXPECT_EQ(SaveData.comLevel, 4);
}

// The write must leave exactly the encoded record under the save name and nothing else; reloading
// over the defaults proves the values come back from the file.
TEST_F(SaveDataTest, WriteThenLoadGivesBackTheRecordAsExactBytes) {
  SetMemoryWords(SampleWords());
  EXPECT_EQ(WriteSaveData(), 0);
  EXPECT_EQ(FolderEntries(), std::set<std::string>{"VELTRANE.dat"});
  EXPECT_EQ(ReadSaveFile(), Encode(SampleWords()));

  SetMemoryWords(DefaultWords());
  LoadSaveData();
  EXPECT_EQ(MemoryWords(), SampleWords());
}

// A save kept elsewhere behind a symbolic link: the write replaces the file the links lead to, in
// its own folder, and every link stays as it was. A link that leads to no file yet gets one.
TEST_F(SaveDataTest, AWriteThroughLinksReplacesTheFileTheyLeadTo) {
  struct Link {
    const char* name;
    std::string target;
  };
  struct Case {
    const char* name;
    std::vector<Link> links;  // made in this order
    const char* file;         // where the save lands
    bool fileBefore;          // an older save is there already
  };
  // Built inside the test folder, so the absolute link resolves wherever the temporary folder is.
  const std::string absolute = (folder_ / "saves/mine.dat").string();
  // In the chain, a/first lives in a, so ../b/second resolves to b/second, whose target real.dat
  // resolves inside b; the save therefore lands in b/real.dat.
  const Case cases[] = {
      {"a link to a file beside it", {{"VELTRANE.dat", "real.dat"}}, "real.dat", true},
      {"a link into another folder", {{"VELTRANE.dat", "saves/mine.dat"}}, "saves/mine.dat", true},
      {"an absolute link", {{"VELTRANE.dat", absolute}}, "saves/mine.dat", true},
      {"a chain, each step relative to its link's folder",
       {{"VELTRANE.dat", "a/first"}, {"a/first", "../b/second"}, {"b/second", "real.dat"}},
       "b/real.dat",
       true},
      {"a link through a linked folder", {{"VELTRANE.dat", "linked/mine.dat"}, {"linked", "saves"}}, "saves/mine.dat",
       true},
      {"a link to no file yet", {{"VELTRANE.dat", "saves/new.dat"}}, "saves/new.dat", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
    fs::create_directories("saves");
    for (const Link& link : c.links) {
      // Link names such as a/first need their folder made first; a name with no folder part uses
      // the current one.
      fs::create_directories(fs::path(link.name).parent_path().empty() ? "." : fs::path(link.name).parent_path());
      fs::create_symlink(link.target, link.name);
    }
    fs::create_directories(fs::path(c.file).parent_path().empty() ? "." : fs::path(c.file).parent_path());
    // Text unlike the encoded record, so a write that leaves it in place shows.
    if (c.fileBefore) std::ofstream(c.file, std::ios::binary) << "old progress";

    SetMemoryWords(SampleWords());
    testing::internal::CaptureStderr();
    EXPECT_EQ(WriteSaveData(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // Each link keeps its place and its target text, so the write replaced the final file and no
    // link.
    for (const Link& link : c.links) {
      EXPECT_TRUE(fs::is_symlink(link.name)) << link.name;
      EXPECT_EQ(fs::read_symlink(link.name).string(), link.target) << link.name;
    }
    // symlink_status checks the end of the chain is itself a regular file and not a link.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c.file)));
    std::ifstream in(c.file, std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), Encode(SampleWords()));
    // Any entry with the .tmp extension, anywhere in the tree, is a temporary the write left
    // behind.
    for (const auto& entry : fs::recursive_directory_iterator(".")) {
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
    SetMemoryWords(DefaultWords());
    // Loading through the same links reads back what was written.
    LoadSaveData();
    EXPECT_EQ(MemoryWords(), SampleWords());
  }
}

// A file's bytes overlay the default record one for one, up to 308: for a 1-byte file, word 0
// takes the sample total's low byte 0x20 over the default 900000, 0x000DBBA0, giving 0x000DBB20,
// which is 899872.
TEST_F(SaveDataTest, ShortAndLongFilesOverlayTheFreshStart) {
  struct Case {
    size_t length;
    int wholeWordsFromFile;
  };
  const Case cases[] = {{0, 0}, {1, 0}, {4, 1}, {100, 25}, {307, 76}, {308, 77}, {400, 77}};
  for (const Case& c : cases) {
    SCOPED_TRACE("file of " + std::to_string(c.length) + " bytes");
    Bytes file = Encode(SampleWords());
    // Shortens the encoded sample or, for 400 bytes, pads it with 0xEE past the 308 that count.
    file.resize(c.length, 0xEE);  // past 308: bytes that must be ignored
    WriteSaveFile(file);
    SetMemoryWords(Words(77, -7));
    testing::internal::CaptureStderr();
    LoadSaveData();
    const std::string diagnostics = testing::internal::GetCapturedStderr();

    // The bytes present replace the fresh start's bytes, one for one.
    Bytes expectedBytes = Encode(DefaultWords());
    // The expected record is the default bytes with the file's first bytes, at most 308 of them,
    // laid over them.
    std::copy(file.begin(), file.begin() + static_cast<long>(std::min<size_t>(c.length, 308)), expectedBytes.begin());
    EXPECT_EQ(MemoryWords(), Decode(expectedBytes));
    for (int n = 0; n < 77; ++n) {
      // Words the file covers in full hold the sample's values; a 307-byte file covers words 0 to
      // 75.
      if (n < c.wholeWordsFromFile) {
        EXPECT_EQ(MemoryWord(n), SampleWords()[n]) << "word " << n;
      }
      // A word starting at or past the file's end keeps its default.
      if (n * 4 >= static_cast<int>(c.length)) {
        EXPECT_EQ(MemoryWord(n), DefaultWords()[n]) << "word " << n;
      }
    }
    // Any file shorter than 308 bytes, an empty one included, is reported with one line, unlike a
    // missing file; a longer file loads silently.
    EXPECT_EQ(std::count(diagnostics.begin(), diagnostics.end(), '\n'), c.length < 308 ? 1 : 0);
  }
}

// A progress word out of its range loads as the nearest bound with one line, and a value on a
// bound loads silently. The ranges are wins 0 to 999999, colour 0 to 9, dynamic 0 to 5, mild 0 to
// 4, tuned 0 to 1, COM level 1 to 6, alt backgrounds 0 to 1.
TEST_F(SaveDataTest, OutOfRangeProgressIsBoundedOnLoad) {
  struct Case {
    int word;
    int32_t stored;
    int32_t loaded;
  };
  const Case cases[] = {
      {kWins, -1, 0},           {kWins, INT32_MAX, 999999},    {kWins, 1000000, 999999}, {kWins, 999999, 999999},
      {kColour, 10, 9},         {kColour, -1, 0},
      {kColour, 9, 9},          {kDynamic, 6, 5},              {kDynamic, -5, 0},      {kDynamic, 5, 5},
      {kMild, 5, 4},            {kMild, INT32_MIN, 0},         {kMild, 4, 4},          {kTuned, 2, 1},
      {kTuned, -1, 0},          {kComLevel, 0, 1},             {kComLevel, 7, 6},      {kComLevel, -3, 1},
      {kComLevel, 6, 6},        {kAltBackgrounds, 5, 1},       {kAltBackgrounds, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("word " + std::to_string(c.word) + " stored as " + std::to_string(c.stored));
    Words w = SampleWords();
    w[c.word] = c.stored;
    WriteSaveFile(Encode(w));
    testing::internal::CaptureStderr();
    LoadSaveData();
    const std::string diagnostics = testing::internal::GetCapturedStderr();
    // The expected record is the stored one with only that word bounded, so no other word may
    // change.
    w[c.word] = c.loaded;
    EXPECT_EQ(MemoryWords(), w);
    EXPECT_EQ(std::count(diagnostics.begin(), diagnostics.end(), '\n'), c.stored == c.loaded ? 0 : 1);
  }
}

// A course whose total is not above zero or is over the limit, or with a section negative or over
// it, loses its whole block, total and sections, to the defaults, while other courses and progress
// still load from the file.
TEST_F(SaveDataTest, ACourseRecordWithoutAPositiveTotalOrWithANegativeSectionIsNoRecord) {
  struct Case {
    int course;
    int word;  // the bad word
    int32_t stored;
  };
  // Above 99'59'999 a time is no record either: the sums of a lap's sections must not overflow.
  const Case cases[] = {{4, 46, 0},       {4, 46, -5},      {0, 0, INT32_MIN},       {1, 23, -1},
                        {5, 60, -100000}, {0, 0, INT32_MAX}, {2, 24, 6000000},        {1, 23, INT32_MAX},
                        {3, 36, 6000000}};
  // Words 0, 24 and 46 are course totals, 23 is course 1's twelfth section and 36 course 3's
  // first; 6000000 is one past 5999999.
  for (const Case& c : cases) {
    SCOPED_TRACE("word " + std::to_string(c.word) + " stored as " + std::to_string(c.stored));
    Words w = SampleWords();
    w[c.word] = c.stored;
    WriteSaveFile(Encode(w));
    LoadSaveData();
    Words expected = SampleWords();
    // Expected: the sample with that course's total and stored sections back at their defaults.
    for (int n = CourseFirstWord[c.course]; n <= CourseFirstWord[c.course] + CourseSections[c.course]; ++n) expected[n] = DefaultWords()[n];
    EXPECT_EQ(MemoryWords(), expected);
  }
}

// 5999999 in every time and 999999 wins are inclusive upper bounds: they load unchanged and with
// no line.
TEST_F(SaveDataTest, TheLongestTimesAndTheMostWinsAGoodFileCanHoldLoadAsTheyAre) {
  Words w = SampleWords();
  for (int c = 0; c < 6; ++c) {
    for (int n = CourseFirstWord[c]; n <= CourseFirstWord[c] + CourseSections[c]; ++n) w[n] = 5999999;
  }
  w[kWins] = 999999;
  WriteSaveFile(Encode(w));
  testing::internal::CaptureStderr();
  LoadSaveData();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(MemoryWords(), w);
}

// WinsWithThisWin gives the count plus one, held at 999999; a count already above it, even
// INT32_MAX, also gives 999999 rather than overflowing.
TEST_F(SaveDataTest, TheWinAfterTheMostWinsKeepsTheCount) {
  for (const int32_t wins : {0, 41, 999998, 999999}) {
    SaveData.winCount = wins;
    EXPECT_EQ(WinsWithThisWin(), wins < 999999 ? wins + 1 : 999999) << wins;
  }
  SaveData.winCount = INT32_MAX;
  EXPECT_EQ(WinsWithThisWin(), 999999);
}

// Every case makes the write fail; it must return -1, print one line, not wait on any FIFO, and
// leave the folder's entries and any save bytes as they were.
TEST_F(SaveDataTest, AFailedWriteReportsFailureAndLeavesTheOldFile) {
  const Bytes oldSave = Encode(DefaultWords());
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::function<void()> restore;
    const char* fifo = nullptr;  // the FIFO the write must not wait on
  };
  rlimit sizeLimit{};
  // Kept so the size-limit case can put the limit back.
  getrlimit(RLIMIT_FSIZE, &sizeLimit);
  const Case cases[] = {
      {"file size limit cuts the write short",
       [&] {
         // The old save goes in before the limit drops; the 308-byte write then runs past 100
         // bytes and is cut short.
         WriteSaveFile(oldSave);
         // Passing RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default; ignored, the
         // write fails with an error instead.
         signal(SIGXFSZ, SIG_IGN);
         rlimit small = sizeLimit;
         small.rlim_cur = 100;
         setrlimit(RLIMIT_FSIZE, &small);
       },
       [&] {
         setrlimit(RLIMIT_FSIZE, &sizeLimit);
         signal(SIGXFSZ, SIG_DFL);
       }},
      {"the save's name is taken by a folder", [] { fs::create_directories("VELTRANE.dat/inside"); }, [] {}},
      {"the save's name is taken by a FIFO", [] { ASSERT_EQ(mkfifo("VELTRANE.dat", 0666), 0); }, [] {},
       "VELTRANE.dat"},
      {"the save's name links to a device", [] { fs::create_symlink("/dev/null", "VELTRANE.dat"); }, [] {}},
      {"the save's name links to a FIFO",
       [] {
         ASSERT_EQ(mkfifo("pipe", 0666), 0);
         fs::create_symlink("pipe", "VELTRANE.dat");
       },
       [] {}, "pipe"},
      {"the save's name links to a folder",
       [] {
         fs::create_directory("saves");
         fs::create_symlink("saves", "VELTRANE.dat");
       },
       [] {}},
      {"a chain of links ends at a device",
       [] {
         fs::create_symlink("/dev/null", "device");
         fs::create_symlink("device", "VELTRANE.dat");
       },
       [] {}},
      {"the links go round in a circle",
       [] {
         // round and the save name point at each other, so following them never reaches a file.
         fs::create_symlink("VELTRANE.dat", "round");
         fs::create_symlink("round", "VELTRANE.dat");
       },
       [] {}},
      {"the link leads into a folder that is not there",
       [] { fs::create_symlink("gone/mine.dat", "VELTRANE.dat"); }, [] {}},
      {"the temporary name is taken by a FIFO", [] { ASSERT_EQ(mkfifo("VELTRANE.dat.tmp", 0666), 0); }, [] {},
       "VELTRANE.dat.tmp"},
      {"the working folder is gone", [&] { fs::remove_all(folder_); }, [&] { fs::create_directories(folder_); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Moves back in each time; after the folder was removed and recreated, the old current folder
    // is a deleted one.
    fs::current_path(folder_);
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
    // A successful write first: a run of failures is reported once.
    ASSERT_EQ(WriteSaveData(), 0);
    // Leaves no save, so each case's arrange alone decides what sits at the name.
    fs::remove("VELTRANE.dat");
    c.arrange();
    // With the folder gone there are no entries to compare, so the checks after the write are
    // skipped.
    const bool folderExists = fs::exists(folder_);
    const std::set<std::string> before = folderExists ? FolderEntries() : std::set<std::string>{};
    // Empty for any name that is not a regular file, so those cases check that no save appeared
    // there.
    const Bytes saveBefore = ReadSaveFile();

    SetMemoryWords(SampleWords());
    testing::internal::CaptureStderr();
    int result = 0;
    ExpectNoWait(c.fifo, [&] { result = WriteSaveData(); });
    const std::string diagnostics = testing::internal::GetCapturedStderr();
    // Put back right after the write, so the lowered size limit and ignored signal reach no later
    // case.
    c.restore();

    EXPECT_EQ(result, -1);
    EXPECT_EQ(std::count(diagnostics.begin(), diagnostics.end(), '\n'), 1) << diagnostics;
    if (folderExists) {
      EXPECT_EQ(FolderEntries(), before);
      EXPECT_EQ(ReadSaveFile(), saveBefore);
    }
  }
}

// Thirty failed writes in a row, as when retried every frame, give one line; after one success the
// next failure is reported again.
TEST_F(SaveDataTest, RetriedFailingWritesReportOnceUntilAWriteSucceeds) {
  fs::current_path(folder_);
  fs::create_directories("VELTRANE.dat/inside");
  testing::internal::CaptureStderr();
  for (int frame = 0; frame < 30; ++frame) EXPECT_EQ(WriteSaveData(), -1);
  std::string diagnostics = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(diagnostics.begin(), diagnostics.end(), '\n'), 1) << diagnostics;

  fs::remove_all("VELTRANE.dat");
  EXPECT_EQ(WriteSaveData(), 0);
  fs::remove("VELTRANE.dat");
  fs::create_directories("VELTRANE.dat/inside");
  testing::internal::CaptureStderr();
  EXPECT_EQ(WriteSaveData(), -1);
  diagnostics = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(diagnostics.begin(), diagnostics.end(), '\n'), 1) << diagnostics;
}

// The permission bits of a path's file, links followed.
mode_t ModeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  // Keeps the permission, set-id and sticky bits and drops the file type.
  return status.st_mode & 07777;
}

// Sets the process's file creation mask for one scope.
class Umask {
 public:
  // umask returns the mask it replaces; the destructor restores it when the object leaves scope,
  // here at the end of each case.
  explicit Umask(mode_t mask) : before_(umask(mask)) {}
  ~Umask() { umask(before_); }

 private:
  mode_t before_;
};

// -1 is no valid mode, so it marks a case with no earlier save.
constexpr int NoSaveYet = -1;

// The new file takes the old one's permission bits exactly, whatever the creation mask or a
// temporary left by an earlier try; a first save takes the creation mask's. One write bit for
// anyone is enough for a save to be written.
TEST_F(SaveDataTest, AWrittenSaveKeepsThePermissionBitsOfTheOneItReplaces) {
  struct Case {
    const char* name;
    int before;     // the old save's mode, or NoSaveYet
    bool behindLink;
    mode_t mask;
    bool leftTemporary;  // a temporary of mode 0777 is there from an earlier try
    mode_t after;
  };
  // The expected first-save modes are 0666 with the mask's bits cleared: 022 gives 0644 and 077
  // gives 0600.
  const Case cases[] = {
      {"0600", 0600, false, 022, false, 0600},
      {"0600 behind a link", 0600, true, 022, false, 0600},
      {"0644", 0644, false, 022, false, 0644},
      {"0640 under a mask of 077", 0640, false, 077, false, 0640},
      {"0664 under a mask of 077", 0664, true, 077, false, 0664},
      {"the owner's write bit alone", 0200, false, 022, false, 0200},
      {"the group's write bit alone", 0464, false, 022, false, 0464},
      {"the others' write bit alone", 0446, false, 022, false, 0446},
      {"0600 over a temporary of 0777", 0600, false, 022, true, 0600},
      {"no save yet, mask 022", NoSaveYet, false, 022, false, 0644},
      {"no save yet behind a link, mask 077", NoSaveYet, true, 077, false, 0600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyFolder();
    const std::string file = c.behindLink ? "saves/mine.dat" : "VELTRANE.dat";
    fs::create_directory("saves");
    // The link points at saves/mine.dat, so the save and any temporary beside it belong in saves.
    if (c.behindLink) fs::create_symlink(file, "VELTRANE.dat");
    if (c.before != NoSaveYet) {
      std::ofstream(file, std::ios::binary) << "old progress";
      // chmod after writing, so the creation mask cannot alter the old mode.
      ASSERT_EQ(chmod(file.c_str(), static_cast<mode_t>(c.before)), 0);
    }
    if (c.leftTemporary) {
      // The leftover temporary sits beside the real file with mode 0777, so a write that kept its
      // bits would show.
      std::ofstream(file + ".tmp") << "half a save";
      ASSERT_EQ(chmod((file + ".tmp").c_str(), 0777), 0);
    }

    SetMemoryWords(SampleWords());
    // Set only now, after the old files exist, so the mask reaches the save write alone.
    Umask mask(c.mask);
    testing::internal::CaptureStderr();
    EXPECT_EQ(WriteSaveData(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // A link stays a link, and no link appears where there was none.
    EXPECT_EQ(c.behindLink, fs::is_symlink("VELTRANE.dat"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(ModeOf(file), c.after) << std::oct << ModeOf(file);
    EXPECT_FALSE(fs::exists(file + ".tmp"));
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), Encode(SampleWords()));
  }
}

// A save no one may write by its mode bits stays as it is, though the folder would let a rename
// replace it and the tests' superuser could write it: the write fails with one line, which the
// finish sequence shows as progress not saved.
TEST_F(SaveDataTest, AReadOnlySaveIsLeftAsItIs) {
  struct Case {
    const char* name;
    mode_t mode;
    bool behindLink;
  };
  // 0555 carries execute bits but no write bit, so it counts as read-only like the rest.
  const Case cases[] = {
      {"0444", 0444, false}, {"0400", 0400, false}, {"0000", 0000, false},
      {"0555", 0555, false}, {"0444 behind a link", 0444, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyFolder();
    ASSERT_EQ(WriteSaveData(), 0);  // a run of failures is reported once
    EmptyFolder();
    const std::string file = c.behindLink ? "saves/mine.dat" : "VELTRANE.dat";
    fs::create_directory("saves");
    if (c.behindLink) fs::create_symlink(file, "VELTRANE.dat");
    // Behind a link this writes through to saves/mine.dat.
    WriteSaveFile(Encode(DefaultWords()));
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    const std::set<std::string> entries = FolderEntries();

    SetMemoryWords(SampleWords());
    testing::internal::CaptureStderr();
    EXPECT_EQ(WriteSaveData(), -1);
    const std::string diagnostics = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(diagnostics.begin(), diagnostics.end(), '\n'), 1) << diagnostics;
    // The line must name the cause as read-only.
    EXPECT_NE(diagnostics.find("read-only"), std::string::npos) << diagnostics;
    EXPECT_EQ(ModeOf(file), c.mode);
    EXPECT_EQ(FolderEntries(), entries);
    // With a link, saves holds just the save; without one it must stay empty, so no temporary was
    // left there.
    EXPECT_TRUE(fs::is_empty("saves") == !c.behindLink);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), Encode(DefaultWords()));
  }
}

// The superuser playing in a player's folder hands the save back to its owner and group, so that
// the player can still read and replace it.
TEST_F(SaveDataTest, ASaveWrittenByTheSuperuserStaysItsOwners) {
  // Handing a file to another owner needs the superuser.
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser may give a file away";
  WriteSaveFile(Encode(DefaultWords()));
  // Any numeric ids can be given; they need no matching user or group.
  ASSERT_EQ(chown("VELTRANE.dat", 4321, 4322), 0);
  ASSERT_EQ(chmod("VELTRANE.dat", 0600), 0);
  SetMemoryWords(SampleWords());
  EXPECT_EQ(WriteSaveData(), 0);
  struct stat status {};
  ASSERT_EQ(stat("VELTRANE.dat", &status), 0);
  EXPECT_EQ(status.st_uid, 4321u);
  EXPECT_EQ(status.st_gid, 4322u);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  EXPECT_EQ(ReadSaveFile(), Encode(SampleWords()));
}

// After loading the sample and changing one course in memory, the written file differs from the
// sample only in that course's total and stored sections; course 4 stores 12, course 3 stores 10.
TEST_F(SaveDataTest, ATimeAttackRecordRewritesOnlyItsCoursesWords) {
  struct Case {
    int course;
  };
  for (const Case& c : {Case{4}, Case{3}}) {
    SCOPED_TRACE("course " + std::to_string(c.course));
    WriteSaveFile(Encode(SampleWords()));
    LoadSaveData();
    CourseRecord& record = SaveData.courseRecords[c.course];
    record.bestTotal = 111111;
    for (int s = 0; s < 12; ++s) record.sectionTimes[s] = 9000 + s;  // a 10-section course stores 10
    ASSERT_EQ(WriteSaveData(), 0);

    const Words written = Decode(ReadSaveFile());
    // Exactly 77 words: the two unstored slots of a 10-section course add nothing to the file.
    ASSERT_EQ(written.size(), 77u);
    const int first = CourseFirstWord[c.course];
    const int last = first + CourseSections[c.course];
    for (int n = 0; n < 77; ++n) {
      int32_t expected = SampleWords()[n];
      if (n == first) expected = 111111;
      // Word n of the block carries section slot n minus first minus one, which was set to 9000
      // plus that slot.
      if (n > first && n <= last) expected = 9000 + (n - first - 1);
      EXPECT_EQ(written[n], expected) << "word " << n;
    }
  }
}

// The six unlock fields without the win count, compared as one value so a failure prints them all.
struct Limits {
  int32_t colour, dynamic, mild, tuned, comLevel, altBackgrounds;
  bool operator==(const Limits& o) const {
    return colour == o.colour && dynamic == o.dynamic && mild == o.mild && tuned == o.tuned && comLevel == o.comLevel &&
           altBackgrounds == o.altBackgrounds;
  }
};

std::ostream& operator<<(std::ostream& out, const Limits& l) {
  return out << "{colour " << l.colour << ", dynamic " << l.dynamic << ", mild " << l.mild << ", tuned " << l.tuned
             << ", com " << l.comLevel << ", alt " << l.altBackgrounds << "}";
}

// Puts start's limits and the win count into SaveData, applies the rules, checks they leave the
// win count alone and returns the resulting limits.
Limits LimitsAfterWin(const Limits& start, int32_t wins) {
  SaveData.winCount = wins;
  SaveData.colourLimit = start.colour;
  SaveData.dynamicCarLimit = start.dynamic;
  SaveData.mildCarLimit = start.mild;
  SaveData.tunedUnlocked = start.tuned;
  SaveData.comLevel = start.comLevel;
  SaveData.altBackgrounds = start.altBackgrounds;
  ApplyUnlockRules();
  EXPECT_EQ(SaveData.winCount, wins);
  return {SaveData.colourLimit, SaveData.dynamicCarLimit, SaveData.mildCarLimit,
          SaveData.tunedUnlocked, SaveData.comLevel, SaveData.altBackgrounds};
}

// From the fresh limits each threshold raises one limit: colour to 4 at 5 wins, 6 at 20 and 9 at
// 50; COM level a step at 10, 25, 35 and 45 and to 6 at 70; dynamic to 4 at 15 and 5 at 70; tuned
// at 30; mild to 4 at 40; alt backgrounds at 100.
TEST(UnlockRules, EachThresholdFromAFreshStart) {
  const Limits fresh{2, 3, 3, 0, 1, 0};
  const std::pair<int32_t, Limits> cases[] = {
      {0, {2, 3, 3, 0, 1, 0}},   {4, {2, 3, 3, 0, 1, 0}},   {5, {4, 3, 3, 0, 1, 0}},   {9, {4, 3, 3, 0, 1, 0}},
      {10, {4, 3, 3, 0, 2, 0}},  {14, {4, 3, 3, 0, 2, 0}},  {15, {4, 4, 3, 0, 2, 0}},  {19, {4, 4, 3, 0, 2, 0}},
      {20, {6, 4, 3, 0, 2, 0}},  {24, {6, 4, 3, 0, 2, 0}},  {25, {6, 4, 3, 0, 3, 0}},  {29, {6, 4, 3, 0, 3, 0}},
      {30, {6, 4, 3, 1, 3, 0}},  {34, {6, 4, 3, 1, 3, 0}},  {35, {6, 4, 3, 1, 4, 0}},  {39, {6, 4, 3, 1, 4, 0}},
      {40, {6, 4, 4, 1, 4, 0}},  {44, {6, 4, 4, 1, 4, 0}},  {45, {6, 4, 4, 1, 5, 0}},  {49, {6, 4, 4, 1, 5, 0}},
      {50, {9, 4, 4, 1, 5, 0}},  {69, {9, 4, 4, 1, 5, 0}},  {70, {9, 5, 4, 1, 6, 0}},  {99, {9, 5, 4, 1, 6, 0}},
      {100, {9, 5, 4, 1, 6, 1}},
  };
  for (const auto& [wins, expected] : cases) EXPECT_EQ(LimitsAfterWin(fresh, wins), expected) << wins << " wins";
}

// From a record holding every limit at its top (an older or edited file): colour and COM level
// survive below their first thresholds, the tuned flag is never taken back, the rest follow the
// wins.
TEST(UnlockRules, WhichLimitsAWinLeavesAlone) {
  const Limits top{9, 5, 4, 1, 6, 1};
  const std::pair<int32_t, Limits> cases[] = {
      {0, {9, 3, 3, 1, 6, 0}},  {4, {9, 3, 3, 1, 6, 0}},  {5, {4, 3, 3, 1, 6, 0}},
      {9, {4, 3, 3, 1, 6, 0}},  {10, {4, 3, 3, 1, 2, 0}}, {69, {9, 4, 4, 1, 5, 0}},
  };
  // At 10 wins from the top, the COM level falls to 2 and colour to 4, while the tuned flag stays
  // 1.
  for (const auto& [wins, expected] : cases) EXPECT_EQ(LimitsAfterWin(top, wins), expected) << wins << " wins";
}

// Each single update, with 100 wins and every other word scrambled to -7, must return 0 and change
// its own field alone.
TEST(UnlockRules, EachUpdateTouchesOnlyItsOwnField) {
  const std::pair<int (*)(), int32_t SaveDataRecord::*> updates[] = {
      {UpdateColourLimit, &SaveDataRecord::colourLimit},
      {UpdateDynamicCarLimit, &SaveDataRecord::dynamicCarLimit},
      {UpdateComLevel, &SaveDataRecord::comLevel},
  };
  for (const auto& [update, field] : updates) {
    SetMemoryWords(Words(77, -7));
    // 100 wins is past every threshold, so the updated field leaves -7.
    SaveData.winCount = 100;
    EXPECT_EQ(update(), 0);
    for (int n = 0; n < 77; ++n) {
      // Fields are matched by address, so only the updated field's word and the win count's word
      // are skipped.
      if (&MemoryWord(n) != &(SaveData.*field) && n != kWins) {
        EXPECT_EQ(MemoryWord(n), -7) << "word " << n;
      }
    }
    EXPECT_NE(SaveData.*field, -7);
  }
}

}  // namespace
