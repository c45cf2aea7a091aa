#!/usr/bin/env bash
# The staging of scripts/run: the suite folder holds the suite's own modules, its content and plug-ins, and
# the files the programs keep there; no module of the tests or benchmarks, also none an earlier staging left.
#   tests/stage_test.sh <build folder>
set -uo pipefail
build=$1
root=$(cd "$(dirname "$0")/.." && pwd)
box=$(mktemp -d)
trap 'rm -rf "$box"' EXIT
suite="$box/Zarnik Utilities"
mkdir -p "$suite/Plugins"
for f in startup_window.exe zarnik_test_service.exe startplagin_probe.dll brosmick.ini Plugins/user_tweak.plg; do
  echo old >"$suite/$f"
done
ZARNIK_BUILD=$build "$root/scripts/stage" "$suite" || { echo "staging failed"; exit 1; }

expected=$({
  printf '%s\n' brosmick.exe gandrupe.exe holmestra.exe main.dll ralvinto.cpl ralvinto.exe telquara.exe \
    vistomel.exe Plugins/sysinfo.dll brosmick.ini Plugins/user_tweak.plg
  (cd "$root/content" && find . -type f | sed 's|^\./||')
} | sort -u)
staged=$(cd "$suite" && find . -type f | sed 's|^\./||' | sort)
if [ "$staged" != "$expected" ]; then
  echo "the suite folder holds other files than the suite's:"
  diff <(echo "$expected") <(echo "$staged")
  exit 1
fi
# The modules are the build's, the content the shipped one.
cmp -s "$suite/ralvinto.exe" "$build/bin/ralvinto.exe" || { echo "ralvinto.exe is not the build's"; exit 1; }
cmp -s "$suite/Plugins/sysinfo.dll" "$build/bin/Plugins/sysinfo.dll" || { echo "sysinfo.dll is not the build's"; exit 1; }
while IFS= read -r f; do
  cmp -s "$root/content/$f" "$suite/$f" || { echo "$f is not the shipped one"; exit 1; }
done < <(cd "$root/content" && find . -type f)
echo "staged: $(echo "$staged" | wc -l) files"
