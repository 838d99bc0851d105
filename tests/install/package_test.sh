#!/usr/bin/env bash
# Builds the Debian package and checks it: its contents (the guide among them), maintainer scripts,
# icon sizes, homepage, version, release notes, metadata and dependencies; unpacks it into a
# scratch root and runs the installed program there through one "GO !", and once more opened on a
# file as its desktop entry opens one.
#   package_test.sh BUILD_DIR DRIVER_LIBRARY
set -euo pipefail
build=$1
driver=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)

contents=$(dpkg-deb -c "$deb")
icons=./usr/share/icons/hicolor
for path in ./usr/bin/Brenvale \
            ./usr/bin/brenvale-cli \
            ./usr/share/applications/org.example.brenvale.desktop \
            ./usr/share/metainfo/org.example.brenvale.metainfo.xml \
            ./usr/share/doc/brenvale/copyright \
            ./usr/share/doc/brenvale/changelog.gz \
            ./usr/share/doc/brenvale/guide.en.html \
            ./usr/share/doc/brenvale/guide.ru.html \
            ./usr/share/doc-base/brenvale-guide \
            ./usr/share/doc-base/brenvale-guide-ru \
            ./usr/share/man/man1/Brenvale.1.gz \
            ./usr/share/man/man1/brenvale-cli.1.gz \
            $icons/scalable/apps/org.example.brenvale.svg \
            $icons/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/org.example.brenvale.png; do
    grep -q " $path\$" <<<"$contents" || { echo "missing from the package: $path"; exit 1; }
done

# No maintainer script: the only library is the report module, private in /usr/lib/brenvale, so
# there is nothing for ldconfig to do.
scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -vE '^\./(control|md5sums)?$' || true)
[ -z "$scripts" ] || { echo "maintainer scripts in the package: $scripts"; exit 1; }

dpkg-deb -x "$deb" "$work/root"

# Each guide registered with doc-base lies where its registration says, and each installed guide is
# the page the program is built with.
for registration in "$work"/root/usr/share/doc-base/*; do
    for path in $(sed -n 's/^\(Index\|Files\): //p' "$registration"); do
        [ -f "$work/root$path" ] || { echo "$(basename "$registration") names $path, not installed"; exit 1; }
    done
done
for language in en ru; do
    cmp -s "$work/root/usr/share/doc/brenvale/guide.$language.html" \
        "$(dirname "$0")/../../data/guide/guide.$language.html" ||
        { echo "the installed guide.$language.html is not the one the program shows"; exit 1; }
done

# Each theme PNG is as large as the folder it sits in says: width and height from its header.
for png in "$work/root"/usr/share/icons/hicolor/*x*/apps/*.png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$png")
    [ "${width}x${height}" = "$size" ] || { echo "$png is ${width}x${height}"; exit 1; }
done

# One homepage: the package's is the About window's web link, and the metadata names the same.
homepage=$(dpkg-deb -f "$deb" Homepage)
grep -qF "<url type=\"homepage\">$homepage</url>" \
    "$work/root/usr/share/metainfo/org.example.brenvale.metainfo.xml" ||
    { echo "the metadata's homepage is not the package's: $homepage"; exit 1; }

# The change log and the metadata's newest release name the package's version.
version=$(dpkg-deb -f "$deb" Version)
zcat "$work/root/usr/share/doc/brenvale/changelog.gz" | sed -n 1p | grep -qF "brenvale ($version)" ||
    { echo "the change log's last entry is not version $version"; exit 1; }
grep -m1 '<release ' "$work/root/usr/share/metainfo/org.example.brenvale.metainfo.xml" |
    grep -qF "version=\"$version\"" || { echo "the metadata's newest release is not $version"; exit 1; }

# The release notes of the newest release say what the change log's newest entry says, item by
# item.
zcat "$work/root/usr/share/doc/brenvale/changelog.gz" |
    python3 -c '
import re, sys, xml.etree.ElementTree as tree
entry = sys.stdin.read().split("\n -- ")[0]
logged = [" ".join(item.split()) for item in re.split(r"\n  \* ", entry)[1:]]
release = tree.parse(sys.argv[1]).find("releases/release")
noted = [" ".join("".join(li.itertext()).split()) for li in release.iter("li")]
if not logged or logged != noted:
    sys.exit(f"the change log lists {logged}\nthe release notes {noted}")
' "$work/root/usr/share/metainfo/org.example.brenvale.metainfo.xml"

# The desktop entry opens a file, so that a file manager offers the program for CSV and TSV files.
entry_file=$work/root/usr/share/applications/org.example.brenvale.desktop
exec_line=$(sed -n 's/^Exec=//p' "$entry_file")
[ "$exec_line" = "Brenvale %f" ] || { echo "the desktop entry runs '$exec_line'"; exit 1; }
mime_types=$(sed -n 's/^MimeType=//p' "$entry_file")
[ "$mime_types" = "text/csv;text/tab-separated-values;" ] ||
    { echo "the desktop entry opens '$mime_types'"; exit 1; }

# The installed tree as a software centre reads it: metadata, desktop entry and icons together.
tree=$(appstreamcli validate-tree --no-net --pedantic "$work/root" 2>&1) || { echo "$tree"; exit 1; }
if grep -qE '^\s*[EWIP]: ' <<<"$tree"; then
    echo "$tree"
    exit 1
fi

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libqt6widgets6 libqt6gui6 libqt6core6 libqt6printsupport6 libqt6svg6 libstdc++6 \
               libunistring2 \
               qt6-qpa-plugins; do
    grep -q "$library" <<<"$depends" || { echo "not among the dependencies: $library"; exit 1; }
done

shown=$(QT_QPA_PLATFORM=offscreen LD_PRELOAD="$driver" timeout 60 "$work/root/usr/bin/Brenvale")
# The running program names the installed desktop entry, whose icon the desktop then shows. The
# result lines, which the test's pass pattern reads, are printed only once this and the command
# line's check hold.
entry=$(sed -n 's/^Desktop entry: //p' <<<"$shown")
[ -f "$work/root/usr/share/applications/$entry.desktop" ] ||
    { echo "the program names no installed desktop entry: '$entry'"; exit 1; }
# The packaged command line gives the window's four lines for the same pairs.
printf '1,2\n2,4\n3,3\n4,8\n5,9\n6,7\n' >"$work/pairs.csv"
printed=$("$work/root/usr/bin/brenvale-cli" --groups 2 "$work/pairs.csv")
[ "$printed" = "$(sed -n 1,4p <<<"$shown")" ] ||
    { echo "brenvale-cli printed other lines than the window:"; echo "$printed"; exit 1; }
# Its file dialogs are the desktop's wherever the desktop has them: only the tests ask for Qt's.
[ "$(sed -n 's/^File dialogs: //p' <<<"$shown")" = "the desktop's" ] ||
    { echo "the program asks for other file dialogs than the desktop's:"; echo "$shown"; exit 1; }
# The About window's web link is the package's homepage.
[ "$(sed -n "s/^About window's web link: //p" <<<"$shown")" = "$homepage" ] ||
    { echo "the About window links to another address than $homepage:"; echo "$shown"; exit 1; }
# Opened as the desktop entry opens a file (%f is the file's path), the window reads the pairs
# from it, and "GO !" gives the command line's four lines.
opened=$(QT_QPA_PLATFORM=offscreen BRENVALE_DRIVE_OPENED=1 LD_PRELOAD="$driver" \
    timeout 60 "$work/root/usr/bin/${exec_line%% *}" "$work/pairs.csv")
[ "$(sed -n 1,4p <<<"$opened")" = "$printed" ] ||
    { echo "the window opened on the file showed other lines:"; echo "$opened"; exit 1; }
# Its report writer is found where the package puts it, beside the installed program.
QT_QPA_PLATFORM=offscreen "$work/root/usr/bin/brenvale-cli" --report "$work/report.html" \
    "$work/pairs.csv" >/dev/null
grep -qF "$(sed -n 4p <<<"$shown")" "$work/report.html" ||
    { echo "the packaged report does not hold the window's last result line"; exit 1; }
echo "$shown"
