#!/usr/bin/env bash
# Checks the desktop integration files with the validators distributions use,
# each where it is installed (a missing one is reported and skipped), and
# checks that an install puts every file in its place.
#
#   validate_files.sh SOURCE_DIR BUILD_DIR CMAKE KX_TRUX_CLI
set -uo pipefail
source_dir=$1 build_dir=$2 cmake=$3 cli=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 checked=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
have() { command -v "$1" >/dev/null || { echo "skipped: $1 is not installed"; return 1; }; }

# The desktop entry.
if have desktop-file-validate; then
  checked=$((checked + 1))
  # Hints count too: the entry is kept free of them.
  if ! out=$(desktop-file-validate "$source_dir/data/kx-trux.desktop" 2>&1) || [ -n "$out" ]; then
    fail "desktop-file-validate: $out"
  fi
fi

# The AppStream metadata, as built, and with the web addresses a published
# package gives it.
if have appstreamcli; then
  checked=$((checked + 1))
  for metainfo in "$build_dir"/data/*.metainfo.xml "$build_dir"/tests/packaging/with-web/*.metainfo.xml; do
    out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate $metainfo: $out"
  done
  grep -q '<screenshot type="default">' "$build_dir"/tests/packaging/with-web/*.metainfo.xml ||
    fail "the metainfo with web addresses has no screenshot"
fi

# The file type, compiled as the shared-mime-info trigger compiles it, and
# read by GLib as GNOME's file manager reads it.
if have update-mime-database; then
  checked=$((checked + 1))
  mkdir -p "$work/mime/packages"
  cp /usr/share/mime/packages/*.xml "$source_dir/data/kx-trux-mime.xml" "$work/mime/packages/"
  out=$(update-mime-database "$work/mime" 2>&1) || fail "update-mime-database: $out"
  if have gio; then
    mkdir -p "$work/files" "$work/data"
    echo "open sesame" > "$work/phrase"
    printf 'Dear Ann,\r\nsee you.\r\n' > "$work/files/letter"
    XDG_DATA_HOME="$work/data" "$cli" encrypt --maximum --phrase-file "$work/phrase" "$work/files/letter" "$work/files/maximum" 2>/dev/null
    XDG_DATA_HOME="$work/data" "$cli" encrypt --email --phrase-file "$work/phrase" "$work/files/letter" "$work/files/email" 2>/dev/null
    { printf 'From: Bob <bob@example.org>\r\nSubject: tonight\r\n\r\n'; cat "$work/files/email"; } > "$work/files/saved-mail"
    for case in maximum:application/x-kx-trux-message email:application/x-kx-trux-message \
                saved-mail:application/x-kx-trux-message letter:text/plain; do
      file=${case%%:*} want=${case#*:}
      got=$(XDG_DATA_DIRS="$work" gio info -a standard::content-type "$work/files/$file" 2>/dev/null |
            sed -n 's/^ *standard::content-type: //p')
      [ "$got" = "$want" ] || fail "gio sees $file as '$got', not $want"
    done
  fi
fi

# The manual pages, as man formats them.
if have groff; then
  checked=$((checked + 1))
  for page in "$source_dir"/data/man/*.1; do
    out=$(LC_ALL=C.UTF-8 groff -man -ww -z -t "$page" 2>&1)
    [ -z "$out" ] || fail "groff warns about $(basename "$page"): $out"
  done
fi

# The completion file is valid bash.
checked=$((checked + 1))
bash -n "$source_dir/data/completion/kx-trux-cli" || fail "the completion is no valid bash"

# An install puts each file where desktops and tools look for it.
checked=$((checked + 1))
"$cmake" --install "$build_dir" --prefix "$work/usr" >/dev/null || fail "cmake --install failed"
for file in bin/kx-trux bin/kx-trux-cli \
            share/applications/kx-trux.desktop \
            share/metainfo/org.kxtrux.KXTrux.metainfo.xml \
            share/mime/packages/kx-trux.xml \
            share/icons/hicolor/scalable/apps/kx-trux.svg \
            share/icons/hicolor/scalable/mimetypes/application-x-kx-trux-message.svg \
            share/man/man1/kx-trux.1.gz share/man/man1/kx-trux-cli.1.gz \
            share/bash-completion/completions/kx-trux-cli \
            share/kx-trux/help/contents.html share/kx-trux/help/protection.html \
            share/doc/kx-trux/README.md; do
  [ -f "$work/usr/$file" ] || fail "not installed: $file"
done

echo "$checked checks run, $failures failed"
[ "$failures" -eq 0 ]
