# Sourced by the window benchmarks: checks for the X tools they drive the
# window with and starts a private X server (Xvfb) for them. Sets `work` (a
# scratch folder), `xvfb` (the server's pid) and DISPLAY; the caller's own
# EXIT trap stops the server and removes the folder.
#   start_private_display SCRIPT-NAME
start_private_display() {
  local tool
  for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$1: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }
  done
  work=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -1 "$work/display")"
}
