# Shared by the end-to-end scripts: a virtual display, and a quit request with its checks.

# Starts Xvfb at the given size on a free-looking display number and waits until it answers.
start_display() {
  local display=":$((90 + RANDOM % 200))"
  Xvfb "$display" -screen 0 "$1" -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY="$display"
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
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
