#!/usr/bin/env bash
# Builds, from the host side, the entries a Win32 program cannot make under Wine: symbolic links (Wine 8's
# CreateSymbolicLinkW makes nothing, and it has no FSCTL_SET_REPARSE_POINT) and names holding characters
# Win32 refuses. Every link is relative, so it still leads inside the prefix after the test sandbox copies
# it. The build makes the tree afresh each time; a test that changes it puts it back.
#   hostile_tree.sh FOLDER DRIVE   (FOLDER lies below DRIVE, the prefix's drive_c)
set -eu
R=${1:?usage: hostile_tree.sh FOLDER DRIVE}
DRIVE=${2:?usage: hostile_tree.sh FOLDER DRIVE}
rm -rf "$R"
mkdir -p "$R"/keep "$R"/keepdir "$R"/names "$R"/links "$R"/swap/area/sub "$R"/swap/staged "$R"/through/real/sub
cd "$R"
# What must survive whatever the removal does.
echo "must survive: keep a" >keep/a.tmp
echo "must survive: keep j" >keep/j.tmp
: >keep/zero.dat
echo "must survive: in a folder" >keepdir/doc.txt
echo "must survive: behind a link" >through/real/sub/doc.txt
# Names Win32 cannot open; their siblings that a wildcard would reach.
for name in 'a*b.tmp' 'c?d.tmp' 'k<l>.tmp' 'm|n.tmp' 'o"p.tmp' 'e:f.tmp' 'g\h.tmp'; do echo "host name" >"names/$name"; done
echo "must survive: sibling" >names/axxb.tmp
echo "must survive: sibling" >names/cxd.tmp
# File links, and a link whose name differs from its sibling's only by a trailing dot.
ln -s ../keep/a.tmp links/link_file.tmp
ln -s ../keep/zero.dat links/link_zero.dat
echo "must survive: same" >links/same.txt
ln -s same.txt links/same.txt.
# A folder to clear that holds only links.
mkdir -p clearing
ln -s ../keep/a.tmp clearing/link_file.tmp
ln -s ../keepdir clearing/linked_dir
# Swaps between search and removal: area/ is searched, then staged/ takes its place.
echo junk >swap/area/sub/j.tmp
echo junk >swap/area/f.tmp
ln -s ../../keep swap/staged/sub
ln -s ../../keepdir swap/staged/f.tmp
# Swaps while a removal runs (the tests fill the folders): swapmany/area is searched or cleared while a
# Win32 program swaps each area/midN with plain/midN, and with staged/midN, whose sub is a link to decoy/midN.
for n in $(seq 0 9); do
  mkdir -p swapmany/area/mid$n/sub swapmany/plain/mid$n/sub swapmany/decoy/mid$n swapmany/staged/mid$n
  ln -s ../../decoy/mid$n swapmany/staged/mid$n/sub
done
# A link to the drive root, and a folder reached through a link.
ln -s "$(realpath --relative-to="$R" "$DRIVE")" rootlink
ln -s real through/lnk
# A link past MAX_PATH whose target lies outside every drive at the host path that equals the link's own
# path within its drive: Wine names such a target by its host path, so only the volume tells them apart.
# Its path in the prefix is written to outside.txt.
OUT=/tmp/zarnik_hostile_$(printf '%s' "$R" | md5sum | cut -c1-12)
LONG=$(printf 'l%.0s' {1..120})/$(printf 'm%.0s' {1..120})
rm -rf "$OUT" "$DRIVE$OUT"
mkdir -p "$OUT/$LONG" "$DRIVE$OUT/$LONG"
echo "must survive: outside the prefix" >"$OUT/$LONG/far.tmp"
ln -s "$OUT/$LONG/far.tmp" "$DRIVE$OUT/$LONG/far.tmp"
printf 'C:%s\\%s\\far.tmp' "${OUT//\//\\}" "${LONG//\//\\}" >outside.txt
