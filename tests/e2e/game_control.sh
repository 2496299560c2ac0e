# Shared by the end-to-end scripts: a virtual display, waits that follow the game, and a quit
# request with its checks. A wait ends as soon as what it waits for is there; its limit only says
# when to give up, and leaves room for a machine that is busy with other work.

# wait_until SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds, or fails
# once SECONDS have passed.
wait_until() {
  local limit=$1 deadline
  shift
  deadline=$((SECONDS + limit))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# The process has ended (and the shell has collected it).
gone() { ! kill -0 "$1" 2>/dev/null; }

# Starts Xvfb at the given size, with any further Xvfb options, on a display number it picks
# itself (free even when other runs share the machine) and waits until it reports that number,
# which it does once it answers.
start_display() {
  local number_file number=""
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$1" "${@:2}" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  xvfb=$!
  wait_until 120 grep -q '[0-9]' "$number_file"
  number=$(head -n 1 "$number_file")
  rm -f "$number_file"
  if [ -z "$number" ]; then
    echo "FAIL: Xvfb reported no display"
    exit 1
  fi
  export DISPLAY=":$number"
}

# Sets `window` to the game's window, titled VELTRANE, when there is one.
find_window() {
  window=$(xdotool search --name '^VELTRANE$' 2>/dev/null | head -n 1)
  [ -n "$window" ]
}

window_or_gone() { find_window || gone "$1"; }

# Waits until the game with this pid shows its window and sets `window` to it. Fails when the game
# ends first, or shows none within 180 s.
wait_for_window() {
  wait_until 180 window_or_gone "$1"
  if ! find_window; then
    echo "FAIL: no window titled VELTRANE"
    kill -9 "$1" 2>/dev/null
    return 1
  fi
}

# press KEY SECONDS: the key down for a fifth of a second, then SECONDS of rest.
press() {
  xdotool keydown "$1"
  sleep 0.2
  xdotool keyup "$1"
  sleep "$2"
}

# race_or_gone PID OPENS_LOG: the race set-up has opened the beginner course, as the load watch
# writing OPENS_LOG saw it, or the game has ended; else X is pressed once more and counted.
race_or_gone() {
  grep -q '^beginner\.mqo$' "$2" || gone "$1" || { press x 0.2; presses=$((presses + 1)); false; }
}

# drive_into_race PID OPENS_LOG: presses X until the race set-up opens the course (a VS BATTLE
# race, all defaults) and sets `presses` to how many it took. Each screen takes a confirmation only
# once it has settled, and a press the game has no frame for in time is not seen; so X goes down
# and up again. Fails when the game ends first or 300 s pass.
drive_into_race() {
  presses=0
  if ! wait_until 300 race_or_gone "$1" "$2" || gone "$1"; then
    echo "FAIL: the game did not reach the race ($presses presses of X)"
    kill -9 "$1" 2>/dev/null
    return 1
  fi
  echo "the race set-up loaded the course after $presses presses of X, ${SECONDS} s into the test"
}

# race_a_little PID: waits out the fly-around and the countdown, then drives a few seconds at full
# throttle with some steering. Fails when the game has ended by then.
race_a_little() {
  sleep 8
  xdotool keydown x
  sleep 2
  press Left 0.5
  press Right 0.5
  xdotool keyup x
  if gone "$1"; then
    echo "FAIL: the game ended during the race"
    return 1
  fi
}

# Sends SIGTERM to the game and expects it to end with status 0, within 120 s.
quit_game() {
  local pid=$1 status
  kill -TERM "$pid"
  if ! wait_until 120 gone "$pid"; then
    echo "FAIL: still running 120 s after SIGTERM"
    kill -9 "$pid"
    return 1
  fi
  wait "$pid"
  status=$?
  echo "exit status $status"
  [ "$status" -eq 0 ]
}

# copy_game_watching GAME OPEN_WATCH FOLDER [MISSING]: a copy of the game in $work/bin that finds
# its data beside itself, with FOLDER (Model, Graph or Sound) a copy of its own in which every file
# the game opens is named in $work/opens.log; `watch` is set to the watcher. MISSING (as Sound/x.ogg)
# is taken away from a copy of its folder. $work/run is an empty folder to start the game in, for a
# fresh save file.
copy_game_watching() {
  local data folder
  data=$(cd "$(dirname "$1")" && pwd)
  mkdir "$work/bin" "$work/run"
  ln "$1" "$work/bin/" 2>/dev/null || cp "$1" "$work/bin/"
  for folder in Model Graph Sound; do
    if [ "$folder" = "$3" ] || [ "$folder" = "$(dirname "${4:-.}")" ]; then
      cp -r "$data/$folder" "$work/bin/"
    else
      ln -s "$data/$folder" "$work/bin/"
    fi
  done
  if [ -n "${4:-}" ]; then rm "$work/bin/$4" || exit 1; fi
  "$2" "$work/bin/$3" >"$work/opens.log" &
  watch=$!
  wait_until 60 grep -q '^ready$' "$work/opens.log" || { echo "FAIL: the load watch did not start"; exit 1; }
}
