#!/usr/bin/env bash
# Builds the Debian package from the build folder, checks what it holds and that the
# validators and lintian accept it, unpacks it into a temporary root and runs the
# unpacked programs there: they must find their shared files in that root, nothing
# in the build folder.
# Usage: package_test.sh BUILD_DIR VERSION
set -euo pipefail
build="$1"
version="$2"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/t4e-package.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; fail "cpack"; }
deb=("$tmp"/out/t4e_"$version"_*.deb)
[ -f "${deb[0]}" ] || fail "no t4e_${version}_ARCH.deb in $(ls "$tmp/out")"
deb="${deb[0]}"

echo "== contents of $(basename "$deb")"
dpkg-deb -c "$deb" | tee "$tmp/contents"
for path in usr/bin/t4e usr/bin/t4e-cli \
    usr/share/t4e/help/Overview.htm usr/share/t4e/forms/T619.svg \
    usr/share/t4e/codetables/codes.tsv usr/share/t4e/codetables/countries.tsv \
    usr/share/t4e/translations/t4e_fr_shell.qm usr/share/t4e/icons/t4e.svg \
    usr/share/applications/org.t4e.t4e.desktop usr/share/metainfo/org.t4e.t4e.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/t4e.svg usr/share/icons/hicolor/48x48/apps/t4e.png \
    usr/share/icons/hicolor/128x128/apps/t4e.png usr/share/icons/hicolor/256x256/apps/t4e.png \
    usr/share/man/man1/t4e.1.gz usr/share/man/man1/t4e-cli.1.gz \
    usr/share/bash-completion/completions/t4e-cli usr/share/doc/t4e/copyright; do
  grep -q " \./$path\$" "$tmp/contents" || fail "the package lacks /$path"
done
for dep in fonts-liberation2 iso-codes libpq5 libqt6widgets6; do
  grep -q "$dep" <<<"$(dpkg-deb -f "$deb" Depends)" || fail "Depends lacks $dep"
done

echo "== validators"
root="$tmp/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/org.t4e.t4e.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.t4e.t4e.metainfo.xml" || fail "AppStream metadata"
for size in 48 128 256; do
  # A PNG's width and height: the two big-endian words after its header chunk's name.
  words=$(od -An -tu1 -j16 -N8 "$root/usr/share/icons/hicolor/${size}x${size}/apps/t4e.png" | tr -s ' ' | sed 's/^ //')
  read -r w1 w2 w3 w4 h1 h2 h3 h4 <<<"$words"
  [ $(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4)) -eq "$size" ] && [ $(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4)) -eq "$size" ] ||
    fail "the ${size}x${size} icon has another size"
done
lintian --fail-on error "$deb" 2>&1 | grep -v 'running with root privileges' || true
lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian reports an error"

echo "== the unpacked programs"
cli="$root/usr/bin/t4e-cli"
[ "$("$cli" --version)" = "t4e-cli $version" ] || fail "t4e-cli --version: $("$cli" --version)"
[ "$("$root/usr/bin/t4e" --version)" = "t4e $version" ] || fail "t4e --version"
grep -q -- '--version' <<<"$("$root/usr/bin/t4e" --help)" || fail "t4e --help lists no --version"
grep -q 'seed' <<<"$(zcat "$root/usr/share/man/man1/t4e-cli.1.gz")" || fail "the t4e-cli manual page lacks the commands"

work="$tmp/work"
export T4E_WORKDIR="$work" HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" QT_QPA_PLATFORM=offscreen
info=$("$cli" info) || fail "info"
grep -qx "Shared files: *$root/usr/share/t4e/" <<<"$info" ||
  fail "the unpacked t4e-cli reads shared files elsewhere: $(grep 'Shared files' <<<"$info")"
"$cli" seed --payers 2 --recipients 5 || fail "seed"
xml=$("$cli" file --random 48151623 --all) || fail "file"
[ -s "$xml" ] || fail "no XML return at $xml"
xmllint --noout "$xml" || fail "the XML return does not read"
grep -q 'TRANSMITTAL' <<<"$(pdftotext "$work/RevCanRptTransmittal.pdf" -)" ||
  fail "the transmittal page lacks its form picture's texts"

echo "== bash completion"
completions=$(PATH="$root/usr/bin:$PATH" bash -c '
  source "$1"
  COMP_WORDS=(t4e-cli se); COMP_CWORD=1; _t4e_cli; echo "${COMPREPLY[*]}"
  COMP_WORDS=(t4e-cli seed --pa); COMP_CWORD=2; _t4e_cli; echo "${COMPREPLY[*]}"' _ \
  "$root/usr/share/bash-completion/completions/t4e-cli")
grep -qw seed <<<"$completions" || fail "completion of 'se': $completions"
grep -qw -- --payers <<<"$completions" || fail "completion of 'seed --pa': $completions"
echo "package test passed"
