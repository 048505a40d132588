#!/usr/bin/env bash
# Drives vimo's window on a private X server with synthetic input.
#   drive_window.sh VIMO OUTDIR MODE
# session: opens a form with a click on A:, types "Zed" into the Name field,
#          presses Tab, then ends the program with SIGTERM; the window's last
#          picture goes to OUTDIR/window.png, the session to
#          OUTDIR/session.vimo, and the count of GL libraries it had loaded
#          to OUTDIR/gl-libraries.
# batch:   as session, but presses a, b and Tab with no delay between them,
#          as a keyboard does.
# german:  as batch, on a German layout (setxkbmap de), pressing Shift with
#          the keys of 7, 8 and the full stop; OUTDIR/layout-ok appears only
#          when the X server took the layout, and OUTDIR/layout holds the
#          symbols the server reports having.
# signal:  starts the program and ends it with SIGINT at once.
# refused: starts the program with a graphics driver it refuses.
# hangup:  opens a form with a click on A:, then ends the program with SIGHUP,
#          recording the session to OUTDIR/session.vimo.
# lowmode: the 640 x 350 mode at scale 2, its last picture in OUTDIR/window.png.
# toobig:  asks for --scale 3, which the 1600 x 1200 display has no room for.
# resize:  opens at scale 1 and is resized to 1400 x 1100.
# forced:  under a window manager that gives every window the whole screen.
# fullscreen: under that window manager, F11, Alt-Enter and Alt-Enter
#          again, recording the session; the window's size after each in
#          OUTDIR/geometry, one "WIDTHxHEIGHT" a line, starting with the first.
# The last five end with SIGTERM and leave the last picture in
# OUTDIR/window.png.
# record-full: starts the program recording to /dev/full, which takes no
#          data.
# threads: a click on A:, typing, Tab, a drag of the form's title bar and a
#          few seconds of the caret blinking, then SIGTERM; for a build under
#          ThreadSanitizer, whose reports end up in OUTDIR/stderr.
# OUTDIR/display-ok appears once the X server runs and takes input, and
# OUTDIR/exit-code holds the program's exit code.
set -u
vimo=$1
out=$2
mode=$3
mkdir -p "$out"
rm -f "$out/display-ok" "$out/exit-code" "$out/display"

# The server picks a free display number itself and writes it to fd 3.
# Without -noreset it starts afresh whenever its last client leaves, as each
# xdotool or setxkbmap here does, and so forgets between two commands the
# keyboard layout that one of them gave it.
Xvfb -displayfd 3 -noreset -screen 0 1600x1200x24 -nolisten tcp 3>"$out/display" 2>"$out/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null' EXIT
for _ in $(seq 100); do
  [ -s "$out/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || exit 0
  sleep 0.1
done
[ -s "$out/display" ] || exit 0
export DISPLAY=":$(head -1 "$out/display")"
xdotool getmouselocation >/dev/null 2>&1 || exit 0
touch "$out/display-ok"

# The display libraries keep allocations for the life of the process, which
# the leak checker of a sanitizer build would report at exit.
export ASAN_OPTIONS=detect_leaks=0

# Waits (a few seconds at most) until the recorded session holds a line,
# which means that input has reached the machine.
wait_for_line() {
  for _ in $(seq 100); do
    grep -qx "$1" "$out/session.vimo" 2>/dev/null && return 0
    sleep 0.05
  done
}

if [ "$mode" = record-full ]; then
  # A run that takes the file anyway would go on until closed: 124 then.
  timeout 20 "$vimo" --record /dev/full 2>"$out/stderr"
  echo $? >"$out/exit-code"
  exit 0
fi

if [ "$mode" = threads ]; then
  "$vimo" --scale 1 --record "$out/session.vimo" 2>"$out/stderr" &
  pid=$!
  # A program that ends early (a race found at its first tick) never shows
  # its window; the wait is bounded, and what it said is in OUTDIR/stderr.
  win=$(timeout 30 xdotool search --sync --onlyvisible --name '^vimo$' | head -1)
  if [ -z "$win" ]; then
    kill -TERM "$pid" 2>/dev/null
    wait "$pid"
    echo $? >"$out/exit-code"
    exit 0
  fi
  sleep 0.5
  # At scale 1 a window pixel is a screen pixel: A: at (120, 120) opens the
  # first form, (79, 229)-(317, 414), with its Name field active.
  xdotool mousemove --window "$win" 120 120 click 1
  wait_for_line "up left"
  xdotool type --delay 40 'Zed'
  xdotool key Tab
  wait_for_line "key Tab"
  # The title bar, dragged 100 pixels right and 60 down.
  xdotool mousemove --window "$win" 150 240 mousedown 1
  for step in 1 2 3 4; do
    xdotool mousemove --window "$win" $((150 + 25 * step)) $((240 + 15 * step))
    sleep 0.1
  done
  xdotool mouseup 1
  wait_for_line "up left"
  # The caret in the Company field blinks on the tick thread's ticks.
  sleep 3
  kill -TERM "$pid"
  wait "$pid"
  echo $? >"$out/exit-code"
  exit 0
fi

if [ "$mode" = refused ]; then
  "$vimo" --graph-driver 5 2>"$out/stderr"
  echo $? >"$out/exit-code"
  exit 0
fi

# The window's size as WIDTHxHEIGHT.
size_of() {
  xdotool getwindowgeometry "$1" | sed -n 's/^ *Geometry: //p'
}

# Waits (a few seconds at most) until the window's size is no longer $2.
size_after() {
  local now
  for _ in $(seq 60); do
    now=$(size_of "$1")
    [ "$now" != "$2" ] && break
    sleep 0.05
  done
  # Let the program draw at the new size.
  sleep 0.3
  size_of "$1"
}

if [ "$mode" = forced ] || [ "$mode" = fullscreen ]; then
  command -v matchbox-window-manager >/dev/null || exit 0
  # Without its own key bindings (it takes F11, Alt-Tab and more by
  # default), so that the keys reach the window.
  : >"$out/no-bindings"
  matchbox-window-manager -use_titlebar yes -kbdconfig "$out/no-bindings" >"$out/wm.log" 2>&1 &
  wm=$!
  trap 'kill "$wm" 2>/dev/null; kill "$xvfb" 2>/dev/null; wait 2>/dev/null' EXIT
  touch "$out/wm-ok"
  sleep 0.3
fi

case $mode in
  hangup)
    "$vimo" --scale 1 --record "$out/session.vimo" 2>"$out/stderr" &
    pid=$!
    win=$(timeout 30 xdotool search --sync --onlyvisible --name '^vimo$' | head -1)
    sleep 0.5
    xdotool mousemove --window "$win" 120 120 click 1
    wait_for_line "up left"
    kill -HUP "$pid"
    wait "$pid"
    echo $? >"$out/exit-code"
    exit 0
    ;;
  lowmode | toobig | resize | forced | fullscreen)
    case $mode in
      lowmode) args=(--graph-mode 1 --scale 2) ;;
      toobig) args=(--scale 3) ;;
      fullscreen) args=(--scale 1 --record "$out/session.vimo") ;;
      *) args=(--scale 1) ;;
    esac
    "$vimo" "${args[@]}" --shot-on-exit "$out/window.png" 2>"$out/stderr" &
    pid=$!
    win=$(timeout 30 xdotool search --sync --onlyvisible --name '^vimo$' | head -1)
    sleep 0.5
    if [ "$mode" = forced ] || [ "$mode" = fullscreen ]; then
      # The window manager gives the window its size once it is mapped.
      size_after "$win" 640x480 >"$out/geometry"
    else
      size_of "$win" >"$out/geometry"
    fi
    if [ "$mode" = resize ]; then
      xdotool windowsize "$win" 1400 1100
      size_after "$win" "$(tail -1 "$out/geometry")" >>"$out/geometry"
    fi
    if [ "$mode" = fullscreen ]; then
      for keys in F11 alt+Return alt+KP_Enter; do
        xdotool key "$keys"
        size_after "$win" "$(tail -1 "$out/geometry")" >>"$out/geometry"
      done
    fi
    kill -TERM "$pid"
    wait "$pid"
    echo $? >"$out/exit-code"
    exit 0
    ;;
esac

if [ "$mode" = signal ]; then
  "$vimo" --scale 1 2>"$out/stderr" &
  pid=$!
  timeout 30 xdotool search --sync --onlyvisible --name '^vimo$' >/dev/null
  kill -INT "$pid"
  wait "$pid"
  echo $? >"$out/exit-code"
  exit 0
fi

if [ "$mode" = german ]; then
  setxkbmap de 2>"$out/setxkbmap.log"
  # Some X servers answer the request and keep their layout; what the
  # server holds afterwards goes to OUTDIR/layout, for the test to tell.
  xkbcomp -w0 "$DISPLAY" - 2>/dev/null | grep 'xkb_symbols' >"$out/layout"
  grep -q '+de' "$out/layout" || exit 0
  touch "$out/layout-ok"
fi

"$vimo" --scale 2 --shot-on-exit "$out/window.png" --record "$out/session.vimo" 2>"$out/stderr" &
pid=$!
win=$(timeout 30 xdotool search --sync --onlyvisible --name '^vimo$' | head -1)
# Let the desktop paint, then press and release on A: (driver position
# 120, 120 at scale 2).
sleep 0.5
xdotool mousemove --window "$win" 241 241 click 1
wait_for_line "up left"
sleep 0.5
case $mode in
  batch)
    xdotool key --delay 0 a b Tab
    sleep 1
    ;;
  german)
    # The keys by their places (X keycodes of 7, 8 and the full stop).
    xdotool key --delay 40 shift+16 shift+17 shift+60
    sleep 1
    ;;
  *)
    # Type, and Tab to the next field.
    xdotool type --delay 40 'Zed'
    xdotool key Tab
    wait_for_line "key Tab"
    ;;
esac
sleep 0.5
# The GL libraries the program has loaded: Xvfb offers no direct rendering,
# so the window should have made no GL context at all.
grep -c -E '/libGL|/libEGL|/libgallium|_dri\.so' "/proc/$pid/maps" >"$out/gl-libraries"
kill -TERM "$pid"
wait "$pid"
echo $? >"$out/exit-code"
