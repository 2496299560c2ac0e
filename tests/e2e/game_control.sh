# Shared by the end-to-end scripts: a virtual display, and a quit request with its checks.

# Starts Xvfb at the given size, with any further Xvfb options, on a display number it picks
# itself (free even when other runs share the machine) and waits until it reports that number,
# which it does once it answers.
start_display() {
  local number_file number=""
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$1" "${@:2}" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    number=$(head -n 1 "$number_file")
    [ -n "$number" ] && break
    sleep 0.1
  done
  rm -f "$number_file"
  if [ -z "$number" ]; then
    echo "FAIL: Xvfb reported no display"
    exit 1
  fi
  export DISPLAY=":$number"
}

# Sends SIGTERM to the game and expects it to end within 5 s with status 0.
quit_game() {
  local pid=$1 status
  kill -TERM "$pid"
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: still running 5 s after SIGTERM"
    kill -9 "$pid"
    return 1
  fi
  wait "$pid"
  status=$?
  echo "exit status $status"
  [ "$status" -eq 0 ]
}
