// For the end-to-end scripts, which follow the game by what it loads rather than by the clock:
// watches the folders given and prints the name of every file opened in them, one a line, from
// the moment it has printed "ready". Runs until it is ended.
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  const int watch = inotify_init1(IN_CLOEXEC);
  if (watch < 0) {
    std::perror("open_watch: inotify");
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    if (inotify_add_watch(watch, argv[i], IN_OPEN) < 0) {
      std::perror(argv[i]);
      return 1;
    }
  }
  std::printf("ready\n");
  std::fflush(stdout);
  alignas(inotify_event) char events[64 * 1024];
  for (;;) {
    const ssize_t length = read(watch, events, sizeof events);
    if (length <= 0) return 0;
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      // The folder itself, opened to list it, has no name.
      if (event->len > 0) std::printf("%s\n", event->name);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    std::fflush(stdout);
  }
}
