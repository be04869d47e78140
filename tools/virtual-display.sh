# Sourced by the scripts that run Windows programs under Wine on a virtual
# display. A script calls start_virtual_display WORK_DIR, which starts Xvfb
# on a free display and exports DISPLAY, and has stop_virtual_display run on
# exit, which ends Wine in $WINEPREFIX and Xvfb.

start_virtual_display() {
  local work=$1
  mkdir -p "$work"
  rm -f "$work/display"
  # Xvfb picks a free display itself and writes its number to fd 3.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  virtual_display_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(cat "$work/display")"
}

stop_virtual_display() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "${virtual_display_pid:-}" ] && kill "$virtual_display_pid" 2>/dev/null || true
}
