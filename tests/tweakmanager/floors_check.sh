#!/usr/bin/env bash
# The tweak manager's plug-in pane lies below its windows: no file of plugin_window/ includes a header of
# windows/, and no file of windows/ names a free function of plugin_window/ (it goes through the pane
# object), and no file of windows/ looks the program up through the locator. Prints every include and use that
# breaks this and fails when there is one.
# Usage: floors_check.sh <src/tweakmanager folder>
set -uo pipefail
root=${1:?the src/tweakmanager folder}
pane=$root/plugin_window
windows=$root/windows
found=0

while IFS= read -r line; do
  echo "include of windows/: $line"
  found=1
done < <(grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"tweakmanager/windows/' "$pane"/*.h "$pane"/*.cpp)

# The functions plugin_window/ declares or defines at namespace scope (outside anonymous namespaces):
# a line at the first column whose first name before "(" is unqualified.
names=$(awk '
  /^namespace[[:space:]]*\{/ { hidden++; next }
  /^\}[[:space:]]*\/\/[[:space:]]*namespace[[:space:]]*$/ { if (hidden > 0) hidden--; next }
  hidden > 0 || !/^[A-Za-z]/ { next }
  /^(namespace|using|class|struct|enum|union|template|typedef|static_assert|extern|return|if|for|while)[^A-Za-z0-9_]/ { next }
  {
    line = $0
    sub(/\/\/.*/, "", line)
    while (gsub(/<[^<>]*>/, "", line) > 0) {}  # template arguments, which may hold "("
    paren = index(line, "(")
    if (paren == 0) next
    head = substr(line, 1, paren - 1)
    if (index(head, "=") > 0) next
    sub(/[[:space:]]+$/, "", head)
    if (match(head, /[A-Za-z_][A-Za-z0-9_:]*$/) == 0) next
    name = substr(head, RSTART, RLENGTH)
    if (index(name, "::") == 0 && name != "operator") print name
  }' "$pane"/*.h "$pane"/*.cpp | sort -u)

for name in $names; do
  while IFS= read -r use; do
    echo "use of plugin_window/'s $name: $use"
    found=1
  done < <(awk -v name="$name" '
    {
      line = $0
      sub(/\/\/.*/, "", line)
      text = " " line " "
      while ((at = index(text, name)) > 0) {
        before = substr(text, at - 1, 1)
        after = substr(text, at + length(name), 1)
        qualified = at > 14 && substr(text, at - 14, 14) == "tweakmanager::"
        if (after !~ /[A-Za-z0-9_]/ && (before !~ /[A-Za-z0-9_.>:]/ || qualified)) {
          print FILENAME ":" FNR ": " $0
          break
        }
        text = substr(text, at + length(name))
      }
    }' "$windows"/*.h "$windows"/*.cpp)
done

# The windows get the program from their caller: no file of windows/ looks it up through the locator of
# program.h (Program(), its short names, or the InstalledProgram behind them). Member calls (x.Message(),
# this->Message()) and qualified names are not the locator.
locator=0
while IFS= read -r use; do
  echo "use of the program locator: $use"
  locator=1
done < <(grep -HnP '(?<![\w.>:])(Program|Forms|Settings|Message|CurrentLanguage)\(|\b(InstalledProgram|ProgramScope|OwnProgram)\b' \
           "$windows"/*.h "$windows"/*.cpp | grep -vP '^[^:]+:[0-9]+:\s*//' | grep -vP ':[0-9]+:.*\) (const )?override;')
# The program body installs no locator, so no other file but program.h (which defines it for the tests) calls it.
while IFS= read -r use; do
  echo "use of the program locator: $use"
  locator=1
done < <(grep -rHnP --include='*.h' --include='*.cpp' '(?<![\w.>:])Program\(|\b(InstalledProgram|ProgramScope|OwnProgram)\b' \
           "$root" | grep -v "^$root/program.h:" | grep -v "^$windows/" | grep -vP '^[^:]+:[0-9]+:\s*//')

if [ "$found" -ne 0 ]; then
  echo "the plug-in pane and the windows reach each other other than through the pane object"
fi
if [ "$locator" -ne 0 ]; then
  echo "windows/ looks the program up instead of getting it from its caller"
fi
if [ "$found" -ne 0 ] || [ "$locator" -ne 0 ]; then
  exit 1
fi
echo "plugin_window/ includes nothing of windows/; windows/ reaches plugin_window/ only through the pane;" \
  "windows/ gets the program from its callers"
