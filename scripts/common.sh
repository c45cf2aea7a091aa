# Shared by setup, run and test: paths and the sandboxed wine environment.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${ZARNIK_BUILD:-$ROOT/build}
PREFIX=$BUILD/wineprefix
SUITE_DIR_NAME="Zarnik Utilities"

wine_env() {
  export WINEPREFIX=$PREFIX
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe,winedbg.exe=d"
  export WINEARCH=win64
  # Wine links profile folders into $HOME: give it a home inside the build tree.
  export HOME=$BUILD/winehome
  export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
  export LC_ALL=C.UTF-8
  # Wine's recycle bin lives in the data folder; without it the shell deletes for good.
  mkdir -p "$HOME" "$XDG_DATA_HOME"
}

# The 64-bit loader itself: the wrapper only adds a warning about the missing 32-bit part.
wine_cmd() {
  if [ -x /usr/lib/wine/wine64 ]; then echo /usr/lib/wine/wine64; else command -v wine64 || echo wine; fi
}
wineserver_cmd() {
  if [ -x /usr/lib/wine/wineserver ]; then echo /usr/lib/wine/wineserver; else echo wineserver; fi
}

# Starts Xvfb with twm when there is no display; sets DISPLAY and XVFB_PID. Xvfb picks a free display
# number itself (-displayfd), so several test sandboxes can start their displays at once.
start_display() {
  XVFB_PID=
  WM_PID=
  [ -n "${DISPLAY:-}" ] && return 0
  mkdir -p "$BUILD"
  local numfile="$BUILD/display.num" n= i
  : >"$numfile"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
  XVFB_PID=$!
  for i in $(seq 1 100); do
    n=$(tr -dc 0-9 <"$numfile")
    [ -n "$n" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$n" ]; then
    kill "$XVFB_PID" 2>/dev/null
    echo "could not start Xvfb" >&2
    return 1
  fi
  export DISPLAY=":$n"
  # Without a window manager, destroying a top-level window under Xvfb blocks ~2 s.
  # Placed at once: stock twm waits for a click to place a new top-level window.
  # Only the server's built-in "fixed" font exists here: twm quits at start with its defaults.
  cat >"$BUILD/twmrc" <<'TWMRC'
TitleFont "fixed"
ResizeFont "fixed"
MenuFont "fixed"
IconFont "fixed"
IconManagerFont "fixed"
RandomPlacement
UsePPosition "on"
NoGrabServer
DecorateTransients
TWMRC
  LC_ALL=C twm -display "$DISPLAY" -f "$BUILD/twmrc" >"$BUILD/twm.log" 2>&1 &
  WM_PID=$!
  sleep 0.5
  if ! kill -0 "$WM_PID" 2>/dev/null; then
    echo "the window manager (twm) did not start on $DISPLAY:" >&2
    cat "$BUILD/twm.log" >&2
    kill "$XVFB_PID" 2>/dev/null
    return 1
  fi
  return 0
}

stop_display() {
  [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  return 0
}

build_suite() {
  if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release >"$BUILD/cmake.log" 2>&1 || { cat "$BUILD/cmake.log"; return 1; }
  fi
  # ZARNIK_TARGETS limits the build to some targets (for example "sys_tests").
  local targets=()
  local t
  for t in ${ZARNIK_TARGETS:-}; do targets+=(--target "$t"); done
  cmake --build "$BUILD" -j"${ZARNIK_JOBS:-$(nproc)}" "${targets[@]}" -- --no-print-directory >"$BUILD/build.log" 2>&1 \
    || { grep -E -A5 'error|Error' "$BUILD/build.log" | head -80; echo "build failed: see $BUILD/build.log" >&2; return 1; }
}

# Copies the suite's modules (the build's list) and the shipped content into a suite folder. Executables
# and libraries left at its top from earlier stagings that the suite does not ship go; the programs' own
# files there (settings, logs, undo records) stay.
stage_suite() {
  local suite=$1 list="$BUILD/suite_modules.txt" module rel f d
  [ -f "$list" ] || { echo "no module list $list: build first" >&2; return 1; }
  mkdir -p "$suite"
  local shipped=()
  while IFS= read -r module; do
    [ -n "$module" ] || continue
    rel=${module#"$BUILD/bin/"}
    shipped+=("$rel")
    mkdir -p "$suite/$(dirname "$rel")"
    cp -f "$module" "$suite/$rel"
  done <"$list"
  for f in "$suite"/*.exe "$suite"/*.dll "$suite"/*.cpl; do
    [ -e "$f" ] || continue
    case " ${shipped[*]} " in *" $(basename "$f") "*) ;; *) rm -f "$f" ;; esac
  done
  for f in "$ROOT"/content/*; do
    [ -f "$f" ] && cp -f "$f" "$suite/"
  done
  for d in "$ROOT"/content/*/; do
    [ -d "$d" ] || continue
    mkdir -p "$suite/$(basename "$d")"
    cp -rf "$d"/. "$suite/$(basename "$d")/"
  done
  return 0
}
