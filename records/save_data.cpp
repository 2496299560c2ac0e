#include "records/save_data.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

SaveDataRecord SaveData;

namespace {

constexpr int32_t DefaultBestTotals[CourseCount] = {900000, 1200000, 900000, 900000, 1200000, 900000};
constexpr int32_t DefaultSectionTime = 100000;

// The file's word order: each course's total and stored sections, then the seven progress words.
int32_t* const ProgressWords[] = {&SaveData.winCount,       &SaveData.colourLimit,
                                  &SaveData.dynamicCarLimit, &SaveData.mildCarLimit,
                                  &SaveData.tunedUnlocked,   &SaveData.comLevel,
                                  &SaveData.altBackgrounds};

template <typename Visit>
void ForEachSavedWord(Visit visit) {
  int word = 0;
  for (int course = 0; course < CourseCount; ++course) {
    CourseRecord& record = SaveData.courseRecords[course];
    visit(word++, record.bestTotal);
    for (int slot = 0; slot < CourseSectionSlots[course]; ++slot) visit(word++, record.sectionTimes[slot]);
  }
  for (int32_t* field : ProgressWords) visit(word++, *field);
}

void ResetCourseRecord(int course) {
  CourseRecord& record = SaveData.courseRecords[course];
  record = CourseRecord{};
  record.bestTotal = DefaultBestTotals[course];
  for (int slot = 0; slot < CourseSectionSlots[course]; ++slot) record.sectionTimes[slot] = DefaultSectionTime;
}

bool Bound(int32_t& value, int32_t low, int32_t high) {
  const int32_t bounded = value < low ? low : (value > high ? high : value);
  const bool changed = bounded != value;
  value = bounded;
  return changed;
}

// An edited or damaged file must not steer the menus and the race outside their lists, nor make
// the sums of times or the wins count overflow. Returns whether anything had to change.
bool BoundSaveData() {
  bool changed = false;
  for (int course = 0; course < CourseCount; ++course) {
    const CourseRecord& record = SaveData.courseRecords[course];
    bool valid = record.bestTotal > 0 && record.bestTotal <= MaxRecordTime;
    for (int slot = 0; slot < CourseSectionSlots[course]; ++slot) {
      valid = valid && record.sectionTimes[slot] >= 0 && record.sectionTimes[slot] <= MaxRecordTime;
    }
    if (!valid) {
      ResetCourseRecord(course);
      changed = true;
    }
  }
  changed |= Bound(SaveData.winCount, 0, MaxWinCount);
  changed |= Bound(SaveData.colourLimit, 0, 9);
  changed |= Bound(SaveData.dynamicCarLimit, 0, 5);
  changed |= Bound(SaveData.mildCarLimit, 0, 4);
  changed |= Bound(SaveData.tunedUnlocked, 0, 1);
  changed |= Bound(SaveData.comLevel, 1, 6);
  changed |= Bound(SaveData.altBackgrounds, 0, 1);
  return changed;
}

void EncodeSaveData(unsigned char (&bytes)[SaveFileBytes]) {
  ForEachSavedWord([&](int word, int32_t& value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int b = 0; b < 4; ++b) bytes[word * 4 + b] = static_cast<unsigned char>(bits >> (8 * b));
  });
}

void DecodeSaveData(const unsigned char (&bytes)[SaveFileBytes]) {
  ForEachSavedWord([&](int word, int32_t& value) {
    uint32_t bits = 0;
    for (int b = 0; b < 4; ++b) bits |= static_cast<uint32_t>(bytes[word * 4 + b]) << (8 * b);
    value = static_cast<int32_t>(bits);
  });
}

size_t ReadUpTo(FILE* file, unsigned char* bytes, size_t count) {
  size_t got = 0;
  while (got < count) {
    const size_t n = std::fread(bytes + got, 1, count - got, file);
    if (n == 0) break;
    got += n;
  }
  return got;
}

bool WriteAll(int fd, const unsigned char* bytes, size_t count) {
  size_t done = 0;
  while (done < count) {
    const ssize_t n = write(fd, bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The folder part of a path up to its last slash, "" for a bare name.
std::string FolderPart(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// Makes the rename itself survive a power cut; the new file is complete either way.
void SyncFolder(const std::string& folder) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Each step applies from its wins count on; later steps override earlier ones, and below the
// first the field keeps whatever it held.
struct UnlockStep {
  int32_t wins;
  int32_t value;
};

template <size_t N>
void RaiseByWins(int32_t& field, const UnlockStep (&steps)[N]) {
  for (const UnlockStep& step : steps)
    if (SaveData.winCount >= step.wins) field = step.value;
}

}  // namespace

int ResetSaveData() {
  SaveData = SaveDataRecord{};
  for (int course = 0; course < CourseCount; ++course) ResetCourseRecord(course);
  SaveData.winCount = 0;
  SaveData.colourLimit = 2;
  SaveData.dynamicCarLimit = 3;
  SaveData.mildCarLimit = 3;
  SaveData.tunedUnlocked = 0;
  SaveData.comLevel = 1;
  SaveData.altBackgrounds = 0;
  return 0;
}

int LoadSaveData() {
  ResetSaveData();
  // Opening without waiting and then asking what was opened: a FIFO or a device under the save's
  // name must neither block the start nor be read as progress.
  const int fd = open(SaveFileName, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) std::fprintf(stderr, "%s: cannot open (%s); using a fresh start\n", SaveFileName, std::strerror(errno));
    return 0;
  }
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    std::fprintf(stderr, "%s: not a regular file; using a fresh start\n", SaveFileName);
    return 0;
  }
  FILE* file = fdopen(fd, "rb");
  if (file == nullptr) {
    std::fprintf(stderr, "%s: cannot read (%s); using a fresh start\n", SaveFileName, std::strerror(errno));
    close(fd);
    return 0;
  }
  // The bytes read lie over the encoded fresh start, so a short file keeps defaults past its end.
  unsigned char bytes[SaveFileBytes];
  EncodeSaveData(bytes);
  const size_t got = ReadUpTo(file, bytes, sizeof bytes);
  const int readError = std::ferror(file) ? errno : 0;
  std::fclose(file);
  DecodeSaveData(bytes);
  const bool bounded = BoundSaveData();

  if (readError != 0)
    std::fprintf(stderr, "%s: read failed after %zu bytes (%s); the rest is a fresh start\n", SaveFileName, got, std::strerror(readError));
  else if (got < sizeof bytes)
    std::fprintf(stderr, "%s: only %zu of %d bytes; the rest is a fresh start\n", SaveFileName, got, SaveFileBytes);
  else if (bounded)
    std::fprintf(stderr, "%s: values out of range were reset\n", SaveFileName);
  return 0;
}

namespace {

// The finish sequence retries a failed write every frame; one line tells the player, not hundreds.
bool writeFailing = false;

int ReportWriteFailure(const char* reason) {
  if (!writeFailing) std::fprintf(stderr, "%s: progress not saved (%s)\n", SaveFileName, reason);
  writeFailing = true;
  return -1;
}

int ReportWriteFailure(int error) { return ReportWriteFailure(std::strerror(error)); }

// As many links in a row as the system itself follows before it gives up.
constexpr int MaxLinksFollowed = 40;

// The path the save's name leads to with every symbolic link on the way followed, so that a save
// kept elsewhere behind a link is replaced there and the link stays. A link may lead to nothing
// yet: the first write creates the file. False with errno set when the links go round in a circle
// or cannot be read.
bool FollowSaveLinks(std::string& path) {
  path = SaveFileName;
  for (int links = 0; links < MaxLinksFollowed; ++links) {
    char target[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), target, sizeof target);
    if (length < 0) return errno == EINVAL || errno == ENOENT;
    if (static_cast<size_t>(length) == sizeof target) {
      errno = ENAMETOOLONG;
      return false;
    }
    path = target[0] == '/' ? std::string(target, static_cast<size_t>(length))
                            : FolderPart(path) + std::string(target, static_cast<size_t>(length));
  }
  errno = ELOOP;
  return false;
}

// A save no one may write, as its mode bits say: the player made it read-only. Tested by the bits,
// not by trying, since the superuser may write any file and the rename would replace it anyway.
bool ReadOnly(const struct stat& status) { return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

// The new file takes the old one's owner and group as far as the system allows (the superuser
// saving a player's file gives it back to the player; a player keeps the new file as theirs), then
// its permission bits exactly: neither the creation's mask nor a temporary left by an earlier try
// decides them.
bool TakeOldFilesPlace(int fd, const struct stat& old) {
  [[maybe_unused]] const bool owned =
      fchown(fd, old.st_uid, old.st_gid) == 0 || fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
  return fchmod(fd, old.st_mode & 0777) == 0;
}

}  // namespace

int WriteSaveData() {
  unsigned char bytes[SaveFileBytes];
  EncodeSaveData(bytes);

  std::string target;
  if (!FollowSaveLinks(target)) return ReportWriteFailure(errno);
  struct stat old;
  const bool replacing = lstat(target.c_str(), &old) == 0;
  if (!replacing && errno != ENOENT) return ReportWriteFailure(errno);
  if (replacing && !S_ISREG(old.st_mode)) return ReportWriteFailure("not a regular file");
  if (replacing && ReadOnly(old)) return ReportWriteFailure("the file is read-only");

  // The old file stays until a complete new one replaces it in a single rename, which needs the
  // two in one folder. Whatever else bears the temporary name is left alone, and a FIFO there
  // does not block.
  const std::string temporary = target + ".tmp";
  const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
  const int fd = open(temporary.c_str(), flags, replacing ? old.st_mode & 0777 : 0666);
  if (fd < 0) return ReportWriteFailure(errno);
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    return ReportWriteFailure((temporary + " is not a regular file").c_str());
  }
  bool ok = (!replacing || TakeOldFilesPlace(fd, old)) && WriteAll(fd, bytes, sizeof bytes) && fsync(fd) == 0;
  int error = ok ? 0 : errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    unlink(temporary.c_str());
    return ReportWriteFailure(error);
  }
  writeFailing = false;
  SyncFolder(FolderPart(target));
  return 0;
}

int UpdateColourLimit() {
  static constexpr UnlockStep steps[] = {{5, 4}, {20, 6}, {50, 9}};
  RaiseByWins(SaveData.colourLimit, steps);
  return 0;
}

int UpdateDynamicCarLimit() {
  SaveData.dynamicCarLimit = 3;
  static constexpr UnlockStep steps[] = {{15, 4}, {70, 5}};
  RaiseByWins(SaveData.dynamicCarLimit, steps);
  return 0;
}

int UpdateComLevel() {
  static constexpr UnlockStep steps[] = {{10, 2}, {25, 3}, {35, 4}, {45, 5}, {70, 6}};
  RaiseByWins(SaveData.comLevel, steps);
  return 0;
}

int ApplyUnlockRules() {
  UpdateColourLimit();
  UpdateDynamicCarLimit();
  SaveData.mildCarLimit = SaveData.winCount >= 40 ? 4 : 3;
  if (SaveData.winCount >= 30) SaveData.tunedUnlocked = 1;
  UpdateComLevel();
  SaveData.altBackgrounds = SaveData.winCount >= 100 ? 1 : 0;
  return 0;
}

int32_t WinsWithThisWin() { return SaveData.winCount < MaxWinCount ? SaveData.winCount + 1 : MaxWinCount; }
