// The real game on a virtual X display with no window manager, played through the menus into VS
// BATTLE races on the beginner course by key presses, and measured from outside: CPU from /proc
// (the game's own thread, the renderer's threads, the game's other threads, and the display
// server), frames from the present log, memory from /proc/PID/status. The game itself keeps no
// present log: the bench plays brenlow-present-log (or brenlow-fullscreen-present-log), the game
// built over the SDL back end that writes one where VELTRANE_PRESENT_LOG says.
//
//   frame_bench [--runs N] [--races N] [--screen WxH] [--game PATH]...
//
// With --races 0 only the start and the still title screen are measured. The display is 640x480,
// where the windowed build covers it; --screen sets another size, and then the full-screen build
// is played unless --game names builds.
// Several --game builds (each with the present log) run in turn (A B A B ...) on one display, and
// each gets the medians of its runs. The renderer's threads follow LP_NUM_THREADS as given to the
// bench, else the game's default.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

void SleepS(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Runs a command to its end.
bool Run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Key(const char* action, const char* key) { Run({"xdotool", action, key}); }

// Held about 200 ms, like a player's tap.
void Press(const char* key, double thenWait) {
  Key("keydown", key);
  SleepS(0.2);
  Key("keyup", key);
  SleepS(thenWait);
}

// Xvfb on a display number it picks itself, for as long as the bench runs.
class Display {
 public:
  bool Start(const std::string& size) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 1);
      dup2(devnull, 2);
      const std::string fd = std::to_string(fds[1]);
      const std::string screen = size + "x24";
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char number[32] = {};
    const ssize_t n = read(fds[0], number, sizeof number - 1);
    close(fds[0]);
    if (pid_ <= 0 || n <= 0) return false;
    name_ = ":" + std::string(number, static_cast<size_t>(n));
    name_.erase(name_.find_last_not_of("\n ") + 1);
    setenv("DISPLAY", name_.c_str(), 1);
    return true;
  }
  ~Display() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& Name() const { return name_; }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// Clock ticks of CPU so far: the game's process, its own thread, the renderer's threads and the
// display server.
struct CpuTicks {
  long process = 0;
  long mainThread = 0;
  long renderer = 0;
  long server = 0;
};

long TicksOf(const std::string& statPath) {
  std::ifstream in(statPath);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name may hold spaces; the fields after it are counted from its closing bracket.
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) {
      stime = std::stol(field);
      break;
    }
  }
  return utime + stime;
}

// The software renderer's threads are named llvmpipe-N and live as long as the window.
CpuTicks ReadCpu(pid_t pid, pid_t server) {
  const std::string dir = "/proc/" + std::to_string(pid);
  CpuTicks ticks{TicksOf(dir + "/stat"), TicksOf(dir + "/task/" + std::to_string(pid) + "/stat"), 0,
                 TicksOf("/proc/" + std::to_string(server) + "/stat")};
  std::error_code error;
  for (const fs::directory_entry& task : fs::directory_iterator(dir + "/task", error)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name.rfind("llvmpipe", 0) == 0) ticks.renderer += TicksOf(task.path() / "stat");
  }
  return ticks;
}

// A /proc/PID/status field in MB.
double StatusMb(pid_t pid, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, field.size() + 1, field + ":") == 0) return std::atof(line.c_str() + field.size() + 1) / 1024.0;
  }
  return 0;
}

struct Present {
  int64_t ns;
  int meshes;
};

// The game's present log, read as it grows.
class PresentLog {
 public:
  explicit PresentLog(std::string path) : path_(std::move(path)) {}
  const std::vector<Present>& Read() {
    std::ifstream in(path_);
    in.seekg(offset_);
    std::string line;
    while (std::getline(in, line)) {
      if (in.eof()) break;  // a line still being written
      long long ns = 0;
      int meshes = 0;
      if (std::sscanf(line.c_str(), "%lld %d", &ns, &meshes) == 2) presents_.push_back({ns, meshes});
      offset_ = in.tellg();
    }
    return presents_;
  }

 private:
  std::string path_;
  std::streamoff offset_ = 0;
  std::vector<Present> presents_;
};

// Presents within [from, to).
std::vector<int64_t> PresentsBetween(const std::vector<Present>& all, int64_t from, int64_t to) {
  std::vector<int64_t> out;
  for (const Present& p : all)
    if (p.ns >= from && p.ns < to) out.push_back(p.ns);
  return out;
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t rank = static_cast<size_t>(fraction * static_cast<double>(values.size()) + 0.999999);
  return values[std::min(values.size(), std::max<size_t>(rank, 1)) - 1];
}

double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

// A still or moving stretch of play: CPU and presented frames over it.
struct Window {
  double cores = 0, mainCores = 0, cpuMsPerFrame = 0, fps = 0;
  // The game's CPU per frame split by thread, in ms, and the display server's.
  double mainMs = 0, rendererMs = 0, otherMs = 0, serverMs = 0;
  double p50 = 0, p90 = 0, p99 = 0, late = 0;  // intervals in ms; late: share over 17.5 ms
};

Window Measure(pid_t pid, pid_t server, PresentLog& log, double seconds,
               const std::vector<std::pair<double, const char*>>& taps) {
  const long tick = sysconf(_SC_CLK_TCK);
  const CpuTicks before = ReadCpu(pid, server);
  const int64_t from = NowNs();
  double elapsed = 0;
  for (const auto& tap : taps) {
    SleepS(tap.first - elapsed);
    Press(tap.second, 0);
    elapsed = tap.first + 0.2;
  }
  SleepS(seconds - elapsed);
  const CpuTicks after = ReadCpu(pid, server);
  const int64_t to = NowNs();
  const double wall = static_cast<double>(to - from) / 1e9;
  const std::vector<int64_t> frames = PresentsBetween(log.Read(), from, to);
  Window w;
  w.cores = static_cast<double>(after.process - before.process) / static_cast<double>(tick) / wall;
  w.mainCores = static_cast<double>(after.mainThread - before.mainThread) / static_cast<double>(tick) / wall;
  w.fps = static_cast<double>(frames.size()) / wall;
  w.cpuMsPerFrame = w.fps > 0 ? w.cores * 1000.0 / w.fps : 0;
  const double shown = static_cast<double>(frames.size());
  auto msPerFrame = [&](long ticks) {
    return shown > 0 ? static_cast<double>(ticks) * 1000.0 / static_cast<double>(tick) / shown : 0;
  };
  w.mainMs = msPerFrame(after.mainThread - before.mainThread);
  w.rendererMs = msPerFrame(after.renderer - before.renderer);
  // The process and its threads are read a moment apart: the rest may come out a tick below 0.
  w.otherMs = std::max(0.0, msPerFrame((after.process - before.process) - (after.mainThread - before.mainThread) -
                                       (after.renderer - before.renderer)));
  w.serverMs = msPerFrame(after.server - before.server);
  std::vector<double> gaps;
  for (size_t i = 1; i < frames.size(); ++i) gaps.push_back(static_cast<double>(frames[i] - frames[i - 1]) / 1e6);
  w.p50 = Percentile(gaps, 0.5);
  w.p90 = Percentile(gaps, 0.9);
  w.p99 = Percentile(gaps, 0.99);
  w.late = gaps.empty() ? 0 : static_cast<double>(std::count_if(gaps.begin(), gaps.end(), [](double g) { return g > 17.5; })) /
                                 static_cast<double>(gaps.size());
  return w;
}

struct RunResult {
  bool ok = false;
  double launchMs = 0;
  Window title, race;
  std::vector<double> setUpMs, raceRssMb, menuAnonMb;
  double peakMb = 0;
};

bool Alive(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

// Waits until a present after `after` satisfies want; false on timeout or when the game ends.
template <typename Want>
bool WaitForPresent(pid_t pid, PresentLog& log, int64_t after, double timeout, Want want, int64_t* at = nullptr) {
  const int64_t deadline = NowNs() + static_cast<int64_t>(timeout * 1e9);
  while (NowNs() < deadline && Alive(pid)) {
    for (const Present& p : log.Read()) {
      if (p.ns > after && want(p)) {
        if (at) *at = p.ns;
        return true;
      }
    }
    SleepS(0.005);
  }
  return false;
}

// Title, mode, course, music and level, handling type, car, colour, transmission: the first entry
// of each, as the end-to-end play test chooses them (its last press may fall into the race's
// fly-around, which ignores it). Returns when the next to last key went down; menuAnonMb is the
// anonymous memory just before.
int64_t ChooseRace(pid_t pid, double& menuAnonMb) {
  const double waits[] = {1.5, 1.5, 1.5, 1.5, 2.5, 2.5};
  for (double wait : waits) Press("x", wait);
  menuAnonMb = StatusMb(pid, "RssAnon");
  const int64_t confirm = NowNs();
  Press("x", 2.5);
  Press("x", 0);
  return confirm;
}

RunResult RunOnce(const std::string& game, const std::string& assets, int races, pid_t server) {
  RunResult result;
  char pattern[] = "/tmp/veltrane-frame-bench-XXXXXX";
  if (!mkdtemp(pattern)) return result;
  const std::string work = pattern;
  for (const char* folder : {"Model", "Graph", "Sound"}) fs::create_symlink(fs::path(assets) / folder, fs::path(work) / folder);
  const std::string logPath = work + "/present.log";
  PresentLog log(logPath);

  const int64_t launched = NowNs();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(work.c_str()) != 0) _exit(127);
    setenv("VELTRANE_PRESENT_LOG", logPath.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const int err = open("stderr.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, 2);
    execl(game.c_str(), game.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }

  int64_t first = 0;
  bool ok = WaitForPresent(pid, log, 0, 20, [](const Present&) { return true; }, &first);
  if (ok) {
    result.launchMs = static_cast<double>(first - launched) / 1e6;
    SleepS(1.5);
    result.title = Measure(pid, server, log, 4.0, {});
  }
  for (int race = 0; ok && race < races; ++race) {
    double menuAnonMb = 0;
    const int64_t confirm = ChooseRace(pid, menuAnonMb);
    const int64_t lastKey = NowNs();
    result.menuAnonMb.push_back(menuAnonMb);
    // The race's first frame is the last in the final choices to draw a different number of models
    // than the frame before it: the menus change theirs on the colour screen, the race then keeps
    // its own. (The longest pause is not it: a menu frame can take longer.)
    SleepS(1.0);
    int64_t setUp = 0, raceStart = 0;
    const std::vector<Present>& presents = log.Read();
    for (size_t i = 1; i < presents.size(); ++i) {
      if (presents[i].ns <= confirm || presents[i].meshes == presents[i - 1].meshes) continue;
      setUp = presents[i].ns - presents[i - 1].ns;
      raceStart = presents[i].ns;
    }
    if (!raceStart || raceStart > lastKey + 1'000'000'000) {
      ok = false;
      break;
    }
    result.setUpMs.push_back(static_cast<double>(setUp) / 1e6);
    // The fly-around and the countdown, then full throttle with some steering.
    SleepS(std::max(0.0, static_cast<double>(raceStart - NowNs()) / 1e9 + 9.0));
    Key("keydown", "x");
    const Window w = Measure(pid, server, log, 10.0, {{3.0, "Left"}, {6.0, "Right"}});
    Key("keyup", "x");
    if (race == 0) result.race = w;
    result.raceRssMb.push_back(StatusMb(pid, "VmRSS"));
    // The race runs out of time and hands back to the title, which draws no models.
    if (race + 1 < races) {
      ok = WaitForPresent(pid, log, NowNs(), 240, [](const Present& p) { return p.meshes == 0; });
      SleepS(1.5);
    }
  }
  result.peakMb = StatusMb(pid, "VmHWM");
  result.ok = ok && Alive(pid);
  kill(pid, SIGTERM);
  for (int i = 0; i < 50 && Alive(pid); ++i) SleepS(0.1);
  if (Alive(pid)) kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  if (!result.ok) {
    std::ifstream err(work + "/stderr.log");
    std::fprintf(stderr, "frame_bench: the run did not get through (game's stderr follows)\n%s\n",
                 std::string((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>()).c_str());
  }
  std::error_code ignored;
  fs::remove_all(work, ignored);
  return result;
}

std::string List(const std::vector<double>& values, const char* format) {
  std::string out;
  char buf[32];
  for (double v : values) {
    std::snprintf(buf, sizeof buf, format, v);
    out += (out.empty() ? "" : " ") + std::string(buf);
  }
  return out;
}

// "game thread / renderer / other threads / display server" CPU per frame, in ms.
std::string Split(const Window& w) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.2f/%.2f/%.2f/%.2f", w.mainMs, w.rendererMs, w.otherMs, w.serverMs);
  return buf;
}

void Print(const char* label, const RunResult& r) {
  std::printf(
      "%s launch %.0f ms | title %.2f cores, %.2f ms CPU/frame (%s), %.1f fps | race %.2f cores (game thread "
      "%.2f), %.1f ms CPU/frame (%s), %.1f fps, interval p50/p90/p99 %.1f/%.1f/%.1f ms, %.0f%% over 17.5 ms | "
      "set-up %s ms | RSS in race %s MB, anon in menus %s MB, peak %.0f MB\n",
      label, r.launchMs, r.title.cores, r.title.cpuMsPerFrame, Split(r.title).c_str(), r.title.fps, r.race.cores,
      r.race.mainCores, r.race.cpuMsPerFrame, Split(r.race).c_str(), r.race.fps, r.race.p50, r.race.p90, r.race.p99,
      r.race.late * 100, List(r.setUpMs, "%.0f").c_str(), List(r.raceRssMb, "%.0f").c_str(),
      List(r.menuAnonMb, "%.0f").c_str(), r.peakMb);
  std::fflush(stdout);
}

// Each figure's median over the runs, race by race for the per-race lists.
RunResult Medians(const std::vector<RunResult>& runs) {
  RunResult m;
  auto med = [&](auto get) {
    std::vector<double> v;
    for (const RunResult& r : runs) v.push_back(get(r));
    return Median(v);
  };
  auto medList = [&](std::vector<double> RunResult::*field) {
    std::vector<double> out;
    for (size_t i = 0;; ++i) {
      std::vector<double> v;
      for (const RunResult& r : runs)
        if (i < (r.*field).size()) v.push_back((r.*field)[i]);
      if (v.empty()) return out;
      out.push_back(Median(v));
    }
  };
  m.launchMs = med([](const RunResult& r) { return r.launchMs; });
  for (Window RunResult::*w : {&RunResult::title, &RunResult::race}) {
    for (double Window::*f : {&Window::cores, &Window::mainCores, &Window::cpuMsPerFrame, &Window::fps, &Window::mainMs,
                              &Window::rendererMs, &Window::otherMs, &Window::serverMs, &Window::p50, &Window::p90,
                              &Window::p99, &Window::late}) {
      (m.*w).*f = med([&](const RunResult& r) { return (r.*w).*f; });
    }
  }
  m.setUpMs = medList(&RunResult::setUpMs);
  m.raceRssMb = medList(&RunResult::raceRssMb);
  m.menuAnonMb = medList(&RunResult::menuAnonMb);
  m.peakMb = med([](const RunResult& r) { return r.peakMb; });
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> games;
  int runs = 3, races = 1;
  std::string screen;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--game" && i + 1 < argc) {
      games.push_back(fs::absolute(argv[++i]).string());
    } else if (arg == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--races" && i + 1 < argc) {
      races = std::max(0, std::atoi(argv[++i]));
    } else if (arg == "--screen" && i + 1 < argc) {
      screen = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--runs N] [--races N] [--screen WxH] [--game PATH]...\n", argv[0]);
      return 2;
    }
  }
  if (games.empty()) games.push_back(screen.empty() ? VELTRANE_GAME : VELTRANE_FULLSCREEN_GAME);
  Display display;
  if (!display.Start(screen.empty() ? "640x480" : screen)) {
    std::fprintf(stderr, "frame_bench: Xvfb did not start\n");
    return 1;
  }
  const char* threads = std::getenv("LP_NUM_THREADS");
  std::printf("display %s (%s), LP_NUM_THREADS=%s, %d run(s) of %d race(s) each; CPU split: game thread/renderer/"
              "other threads/display server\n",
              display.Name().c_str(), screen.empty() ? "640x480" : screen.c_str(), threads ? threads : "(game's default)",
              runs, races);
  std::map<std::string, std::vector<RunResult>> results;
  for (int run = 0; run < runs; ++run) {
    for (size_t g = 0; g < games.size(); ++g) {
      RunResult r = RunOnce(games[g], VELTRANE_GAME_DIR, races, display.Pid());
      const std::string label = "run " + std::to_string(run + 1) + " " + std::string(1, static_cast<char>('A' + g));
      if (!r.ok) {
        std::printf("%s failed\n", label.c_str());
        continue;
      }
      Print(label.c_str(), r);
      results[games[g]].push_back(r);
    }
  }
  for (size_t g = 0; g < games.size(); ++g) {
    std::printf("%c = %s\n", static_cast<char>('A' + g), games[g].c_str());
    if (!results[games[g]].empty()) Print("  median", Medians(results[games[g]]));
  }
  return 0;
}
