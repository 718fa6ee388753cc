#!/usr/bin/env bash
# test_install.sh <build dir> <source root> <project version>
# Installs the build under /usr into a scratch DESTDIR, validates the desktop
# entry and the AppStream metainfo, and checks that everything they name is
# installed where they say, and nothing else is.
set -euo pipefail

build=$1 src=$2 version=$3
app_id=com.jorvane.Jorvane
# The sizes are listed here on purpose rather than taken from the build, so
# dropping one from the install rules is noticed.
sizes=(16 22 24 32 48 64 128 256)

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for tool in desktop-file-validate appstreamcli python3 readelf man cpack lintian update-mime-database xdg-mime gio; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/deps.sh test)" >&2; exit 1; }
done

dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR=$dest cmake --install "$build" --prefix /usr >/dev/null
root=$dest/usr

desktop=$root/share/applications/$app_id.desktop
meta=$root/share/metainfo/$app_id.metainfo.xml
[ -f "$desktop" ] || { echo "FAIL: no desktop entry at ${desktop#$dest}" >&2; exit 1; }
[ -f "$meta" ] || { echo "FAIL: no metainfo at ${meta#$dest}" >&2; exit 1; }

# desktop-file-validate exits 0 on hints and some warnings; any output counts.
if ! out=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$out" ]; then
  fail "desktop-file-validate: $out"
fi
if ! out=$(appstreamcli validate --no-net "$meta" 2>&1); then
  fail "appstreamcli validate: $out"
fi
# The tree check also looks the launchable desktop entry up in the tree.
if ! out=$(appstreamcli validate-tree --no-net "$dest" 2>&1); then
  fail "appstreamcli validate-tree: $out"
fi

# A key of the [Desktop Entry] group, unlocalised.
entry() {
  awk -v key="$1" '
    /^\[/ { group = $0; next }
    group == "[Desktop Entry]" && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
  ' "$desktop"
}

# Exec: the program, found on PATH (so in bin) and executable.
exec_line=$(entry Exec)
program=${exec_line%% *}
case $program in
  "") fail "desktop entry has no Exec" ;;
  /*) [ -x "$dest$program" ] || fail "Exec program $program is not installed" ;;
  *) [ -f "$root/bin/$program" ] && [ -x "$root/bin/$program" ] || fail "Exec program $program is not in /usr/bin" ;;
esac
if [ -f "$root/bin/jorvane" ] && readelf -d "$root/bin/jorvane" | grep -E 'R(UN)?PATH' | grep -q "$build"; then
  fail "installed program still looks for libraries in the build tree"
fi

# Icon: a theme name, present in the hicolor theme as SVG and in every size.
icon=$(entry Icon)
[ "$icon" = "$app_id" ] || fail "Icon=$icon, expected the application id $app_id"
svg=$root/share/icons/hicolor/scalable/apps/$icon.svg
if [ ! -f "$svg" ]; then
  fail "no scalable icon at ${svg#$dest}"
elif ! cmp -s "$svg" "$src/assets/svg/app-icon.svg"; then
  fail "scalable icon differs from assets/svg/app-icon.svg"
fi
for size in "${sizes[@]}"; do
  png=$root/share/icons/hicolor/${size}x${size}/apps/$icon.png
  if [ ! -f "$png" ]; then
    fail "no ${size}x${size} icon at ${png#$dest}"
    continue
  fi
  # Signature, then width and height from the IHDR chunk; the middle pixel
  # of the coin must be drawn (opaque), the corner must be left transparent.
  if ! out=$(python3 - "$png" "$size" 2>&1 <<'PY'
import struct, sys, zlib
path, size = sys.argv[1], int(sys.argv[2])
data = open(path, 'rb').read()
if data[:8] != b'\x89PNG\r\n\x1a\n':
    sys.exit('not a PNG')
pos, chunks = 8, {}
idat = b''
while pos < len(data):
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b'IDAT':
        idat += body
    else:
        chunks.setdefault(kind, body)
    pos += 12 + length
w, h, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', chunks[b'IHDR'])
if (w, h) != (size, size):
    sys.exit(f'is {w}x{h}')
if depth != 8 or colour != 6 or interlace != 0:
    sys.exit(f'not 8-bit RGBA (depth {depth}, colour type {colour}, interlace {interlace})')
raw = zlib.decompress(idat)
stride = 4 * w
rows, prev = [], bytearray(stride)
for y in range(h):
    f = raw[y * (stride + 1)]
    line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - 4] if i >= 4 else 0
        b = prev[i]
        c = prev[i - 4] if i >= 4 else 0
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
            line[i] = (line[i] + pred) & 255
    rows.append(line)
    prev = line
alpha = lambda x, y: rows[y][4 * x + 3]
if alpha(w // 2, h // 2) != 255:
    sys.exit('middle pixel is not opaque')
if alpha(0, 0) != 0:
    sys.exit('corner pixel is not transparent')
PY
  ); then
    fail "${png#$dest}: $out"
  fi
done

# Metainfo: its id names the file and the desktop entry, the launchable is
# installed, the binary it provides is the program, and its newest release
# is the version being built.
if ! out=$(python3 - "$meta" "$app_id" "$version" "$root" 2>&1 <<'PY'
import os, sys
import xml.etree.ElementTree as ET
meta, app_id, version, root = sys.argv[1:]
c = ET.parse(meta).getroot()
problems = []
if c.findtext('id') != app_id:
    problems.append(f"id is {c.findtext('id')!r}, expected {app_id!r}")
if os.path.basename(meta) != app_id + '.metainfo.xml':
    problems.append('file name does not match the id')
launch = [l.text for l in c.findall('launchable') if l.get('type') == 'desktop-id']
if not launch:
    problems.append('no desktop-id launchable')
for d in launch:
    if not os.path.isfile(os.path.join(root, 'share/applications', d)):
        problems.append(f'launchable {d} is not installed')
for b in c.findall('provides/binary'):
    if not os.access(os.path.join(root, 'bin', b.text), os.X_OK):
        problems.append(f'provided binary {b.text} is not installed')
releases = [r.get('version') for r in c.findall('releases/release')]
if not releases or releases[0] != version:
    problems.append(f'newest release is {releases[:1]}, the build is {version}')
if not [s for s in c.findall('screenshots/screenshot/image') if (s.text or '').startswith('https://')]:
    problems.append('no screenshot image URL')
if problems:
    sys.exit('; '.join(problems))
PY
); then
  fail "metainfo: $out"
fi

# The id the program announces to the desktop must be the entry's file name.
if ! grep -rqs "setDesktopFileName(QStringLiteral(\"$app_id\"))\|setDesktopFileName(\"$app_id\")" "$src/shell"; then
  fail "shell/ does not call setDesktopFileName with \"$app_id\""
fi

# The loan file's type: the entry opens it, and the installed XML makes a
# .jorvane file one, as the file manager asks (xdg-mime through GLib, on a
# database built from the installed tree alone, in a copy of it).
mime_xml=$root/share/mime/packages/$app_id.xml
grep -qx 'MimeType=application/x-jorvane-loan;' "$desktop" || fail "desktop entry has no MimeType=application/x-jorvane-loan;"
grep -qE '^Exec=jorvane %f$' "$desktop" || fail "desktop entry's Exec does not take the file (%f)"
if [ -f "$mime_xml" ]; then
  mimes=$(mktemp -d)
  mkdir -p "$mimes/data/mime/packages" "$mimes/home"
  cp "$mime_xml" "$mimes/data/mime/packages/"
  printf '{"format": "jorvane-loan", "version": 1}\n' >"$mimes/home/我的贷款.jorvane"
  if ! out=$(update-mime-database "$mimes/data/mime" 2>&1); then
    fail "update-mime-database: $out"
  elif ! type=$(XDG_CURRENT_DESKTOP=GNOME XDG_DATA_DIRS="$mimes/data" XDG_DATA_HOME="$mimes/home" \
    xdg-mime query filetype "$mimes/home/我的贷款.jorvane" 2>&1) || [ "$type" != application/x-jorvane-loan ]; then
    fail "xdg-mime query filetype on a .jorvane file: $type"
  fi
  rm -rf "$mimes"
else
  fail "no MIME type at ${mime_xml#$dest}"
fi

# Nothing but the program, its desktop files and its documentation.
while IFS= read -r f; do
  case ${f#$dest} in
    /usr/bin/jorvane | /usr/bin/jorvane-cli | /usr/share/applications/$app_id.desktop \
      | /usr/share/metainfo/$app_id.metainfo.xml | /usr/share/mime/packages/$app_id.xml | /usr/share/icons/hicolor/*/apps/$app_id.png \
      | /usr/share/icons/hicolor/scalable/apps/$app_id.svg | /usr/share/doc/jorvane/* \
      | /usr/share/man/man1/jorvane.1.gz | /usr/share/man/man1/jorvane-cli.1.gz) ;;
    *) fail "unexpected installed file ${f#$dest}" ;;
  esac
done < <(find "$dest" -type f -o -type l)

# The manual pages read as ones (man's own formatter, warnings on).
for page in jorvane jorvane-cli; do
  manpage=$root/share/man/man1/$page.1.gz
  if [ ! -f "$manpage" ]; then
    fail "no manual page at ${manpage#$dest}"
  elif ! out=$(zcat "$manpage" | LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l - 2>&1 >/dev/null) || [ -n "$out" ]; then
    fail "manual page $page.1: $out"
  fi
done

# The command line runs from the installed tree, with no library of the build.
if [ -x "$root/bin/jorvane-cli" ]; then
  if ! out=$("$root/bin/jorvane-cli" --loan 10 --months 12 --rate 4.9 --json 2>&1) ||
    ! grep -q '"interest": "2673.99"' <<<"$out"; then
    fail "installed jorvane-cli: $out"
  fi
else
  fail "jorvane-cli is not installed in /usr/bin"
fi

# The Debian package made from this build passes lintian with no error and
# no warning.
pkg=$(mktemp -d)
trap 'rm -rf "$dest" "$pkg"' EXIT
if ! out=$(cd "$build" && cpack -G DEB -B "$pkg" 2>&1); then
  fail "cpack: $out"
elif ! out=$(lintian --fail-on error,warning "$pkg"/jorvane_*.deb 2>&1) || grep -qE '^[EW]:' <<<"$out"; then
  fail "lintian: $out"
fi
# What the program loads at run time, which the libraries' dependencies do not
# bring: Qt's Chinese translations and the Chinese fonts.
if depends=$(dpkg-deb -f "$pkg"/jorvane_*.deb Depends 2>&1); then
  for needed in qt6-translations-l10n fonts-arphic-uming fonts-wqy-zenhei; do
    grep -qE "(^|, )$needed(,|$| )" <<<"$depends" || fail "the package does not depend on $needed: $depends"
  done
else
  fail "dpkg-deb: $depends"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "install tree under /usr: program, command line, desktop entry, metainfo, the loan file type, ${#sizes[@]} PNG icons, the SVG icon and the manual pages all in place; the package passes lintian"
