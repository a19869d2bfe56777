#!/usr/bin/env bash
# Builds the Debian package into a temporary folder and checks what Debian policy asks of it: the copyright file
# in the machine-readable format, the compressed Debian changelog, the long description, owners, modes and sums.
# Usage: deb_contents.sh BUILD_DIR SOURCE_DIR CPACK
set -euo pipefail
build=$1
src=$2
cpack=$3
for tool in dpkg-deb dpkg-parsechangelog gzip md5sum python3 appstreamcli desktop-file-validate; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/deps.sh test installs it)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/out/tremorlight_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one package, found: $(ls "$work/out")"
deb=${debs[0]}
# The community service, when it is built, is a second package beside it, and nothing else is.
community=("$work"/out/tremorlight-community_*.deb)
others=$(ls "$work/out" | grep '\.deb$' | grep -v -e '^tremorlight_' -e '^tremorlight-community_' || true)
[ -z "$others" ] || fail "unexpected packages: $others"
if [ -f "${community[0]}" ]; then
    dpkg-deb -c "${community[0]}" >"$work/community.list"
    for f in usr/bin/tremorlight-community usr/lib/systemd/system/tremorlight-community.service \
             usr/share/doc/tremorlight-community/copyright usr/share/doc/tremorlight-community/changelog.Debian.gz; do
        grep -q " \./$f\$" "$work/community.list" || fail "not in the community package: /$f"
    done
    grep -q ' \./usr/bin/tremorlight$' "$work/community.list" && fail "the program is in the community package"
    awk '$2 != "root/root" { print "owner: " $0; bad = 1 }
         /^-/ && $6 ~ /^\.\/usr\/bin\// && $1 != "-rwxr-xr-x" { print "program mode: " $0; bad = 1 }
         /^-/ && $6 !~ /^\.\/usr\/bin\// && $1 != "-rw-r--r--" { print "file mode: " $0; bad = 1 }
         END { exit bad }' "$work/community.list" || fail "community package: owners or modes"
    [ "$(dpkg-deb -f "${community[0]}" Package)" = tremorlight-community ] || fail "community package name"
    dpkg-deb -f "${community[0]}" Depends | grep -q libqt6sql6-sqlite || fail "community package: no SQLite driver"
    [ "$(dpkg-deb -f "${community[0]}" Description | head -1)" = "Community service for Tremorlight users" ] \
        || fail "community package summary: $(dpkg-deb -f "${community[0]}" Description | head -1)"
fi
doc=usr/share/doc/tremorlight

# --- The files ---
dpkg-deb -c "$deb" >"$work/list"
grep -q ' \./usr/bin/tremorlight-community$' "$work/list" && fail "the server is in the program's package"
for f in usr/bin/tremorlight usr/share/tremorlight/help.html \
         usr/share/applications/org.quillmere.Tremorlight.desktop \
         usr/share/metainfo/org.quillmere.Tremorlight.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/tremorlight.svg usr/share/icons/hicolor/48x48/apps/tremorlight.png \
         $doc/copyright $doc/changelog.Debian.gz $doc/WORLDMAP-LICENSE.md; do
    grep -q " \./$f\$" "$work/list" || fail "not in the package: /$f"
done
# Everything belongs to root; programs are 0755, other files 0644, folders 0755.
awk '$2 != "root/root" { print "owner: " $0; bad = 1 }
     /^d/ && $1 != "drwxr-xr-x" { print "folder mode: " $0; bad = 1 }
     /^-/ && $6 ~ /^\.\/usr\/bin\// && $1 != "-rwxr-xr-x" { print "program mode: " $0; bad = 1 }
     /^-/ && $6 !~ /^\.\/usr\/bin\// && $1 != "-rw-r--r--" { print "file mode: " $0; bad = 1 }
     END { exit bad }' "$work/list" || fail "owners or modes"
[ "$(grep -c ' \./usr/share/doc/[^/]*/$' "$work/list")" = 1 ] || fail "documents in more than one folder"

root=$work/root
dpkg-deb -x "$deb" "$root"
dpkg-deb -e "$deb" "$work/control"

# --- The control file ---
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tremorlight ] || fail "Package: $(field Package)"
for f in Version Architecture Maintainer Section Priority Installed-Size Depends; do
    [ -n "$(field "$f")" ] || fail "no $f field"
done
description=$(field Description)
[ "$(printf '%s\n' "$description" | wc -l)" -ge 3 ] || fail "no long description: $description"
printf '%s\n' "$description" | awk 'length($0) > 80 { exit 1 }' || fail "a description line is longer than 80"
# The long description says what the metainfo's description says, paragraph for paragraph.
printf '%s\n' "$description" | tail -n +2 | python3 -c '
import sys, xml.etree.ElementTree as et
words = lambda t: " ".join(t.split())
package = [words(p) for p in " ".join(l.strip() for l in sys.stdin).split(" . ")]
tree = et.parse(sys.argv[1])
metainfo = [words("".join(p.itertext())) for p in tree.getroot().find("description").findall("p")]
sys.exit(0 if len(metainfo) >= 2 and package == metainfo else "package: %r\nmetainfo: %r" % (package, metainfo))
' "$root/usr/share/metainfo/org.quillmere.Tremorlight.metainfo.xml" || fail "long description and metainfo differ"
# The sums cover every file and match it.
[ -f "$work/control/md5sums" ] || fail "no md5sums"
[ "$(wc -l <"$work/control/md5sums")" = "$(grep -c '^-' "$work/list")" ] || fail "md5sums does not list every file"
(cd "$root" && md5sum --quiet -c "$work/control/md5sums") || fail "md5sums does not match"

# --- The changelog: gzip -9n, and its newest entry is the package's version ---
changelog=$root/$doc/changelog.Debian.gz
gzip -t "$changelog" || fail "changelog.Debian.gz is not a gzip file"
read -r -a header < <(od -An -tu1 -N10 "$changelog")
[ $((header[3] & 8)) -eq 0 ] || fail "changelog.Debian.gz keeps a file name (gzip without -n)"
[ "${header[4]}${header[5]}${header[6]}${header[7]}" = 0000 ] || fail "changelog.Debian.gz keeps a time stamp"
[ "${header[8]}" = 2 ] || fail "changelog.Debian.gz is not compressed at the best level (gzip -9)"
gzip -dc "$changelog" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$(field Version)" ] \
    || fail "changelog version $(dpkg-parsechangelog -l "$work/changelog" -S Version) against $(field Version)"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Source)" = tremorlight ] || fail "changelog source name"

# --- The copyright file in the machine-readable format ---
copyright=$root/$doc/copyright
[ "$(head -1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] \
    || fail "copyright: no Format line first"
# One line per paragraph: its Files patterns, or "-" for a stand-alone licence, then its licence name and
# whether the licence text follows.
awk '
    function flush() { if (kind != "") print kind "\t" license "\t" text; kind = ""; license = ""; text = 0 }
    /^$/ { flush(); next }
    /^ / { if (field == "License") text = 1; next }
    { field = $0; sub(/:.*/, "", field) }
    field == "Files" { kind = substr($0, 8) }
    field == "License" { if (kind == "") kind = "-"; license = substr($0, 10) }
    END { flush() }' "$copyright" >"$work/paragraphs"
paragraph() { grep -qxF -e "$(printf '%s\t%s\t%s' "$1" "$2" "$3")" "$work/paragraphs"; }
paragraph '*' GPL-3+ 0 || fail "copyright: the program (Files: *) is not GPL-3+"
paragraph src/resources/worldmap.png LGPL-3+ 0 || fail "copyright: the world map is not LGPL-3+"
while IFS=$'\t' read -r files license _; do
    [ "$files" = - ] && continue
    [ "$files" = '*' ] || [ -e "$src/$files" ] || fail "copyright: no file $files in the sources"
    paragraph - "$license" 1 || fail "copyright: no text for the licence $license"
done <"$work/paragraphs"
grep -o '/usr/share/common-licenses/[A-Za-z0-9.+-]*' "$copyright" | while read -r common; do
    [ -f "$common" ] || fail "copyright: $common does not exist"
done
# The program's licence is the one the metainfo declares, and its full text is in the sources.
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
    "$root/usr/share/metainfo/org.quillmere.Tremorlight.metainfo.xml" || fail "metainfo licence is not GPL-3.0-or-later"
cmp -s "$src/LICENSE" /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the text of the GPL version 3"

# --- The desktop files as installed ---
appstreamcli validate --no-net "$root/usr/share/metainfo/org.quillmere.Tremorlight.metainfo.xml" >"$work/as.txt" 2>&1 \
    || { cat "$work/as.txt"; fail "metainfo"; }
desktop-file-validate "$root/usr/share/applications/org.quillmere.Tremorlight.desktop" || fail "desktop entry"
echo "deb contents: ok"
