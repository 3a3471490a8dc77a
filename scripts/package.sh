#!/usr/bin/env bash
# Builds the Debian package build/ferrowend_<version>_<arch>.deb: the game
# in /usr/games, its assets in /usr/share/games/ferrowend, the desktop
# entry, icons, AppStream metadata, manual page and copyright file. The
# package is made again only when what it holds changed; otherwise quiet.
# Install it with: sudo apt install ./build/ferrowend_*.deb
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FERROWEND_BUILD_DIR:-$root/build}"
source "$root/scripts/progress.sh"
"$root/scripts/setup.sh" package_files

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
arch="$(dpkg --print-architecture)"
deb="$build/ferrowend_${version}_${arch}.deb"
work="$build/package"
stage="$work/root"
log="$work/package.log"

# The staging folder is laid out afresh each time (a copy of about 100 MB,
# quick), so a file dropped from the build never lingers in the package.
rm -rf "$stage"
mkdir -p "$stage/DEBIAN"
: >"$log"
if ! DESTDIR="$stage" cmake --install "$build" --prefix /usr --strip >>"$log" 2>&1; then
  tail -n 20 "$log"
  echo "Installing into the package's folder failed; the whole log is in $log"
  exit 1
fi

# The libraries the game links, as package names, from dpkg-shlibdeps (which
# reads them from a debian/control of its own), and the font it uses.
shlibs="$work/shlibs"
mkdir -p "$shlibs/debian"
printf 'Source: ferrowend\n\nPackage: ferrowend\nArchitecture: any\n' >"$shlibs/debian/control"
if ! depends="$(cd "$shlibs" && dpkg-shlibdeps -O "$stage/usr/games/ferrowend" 2>>"$log")"; then
  tail -n 20 "$log"
  echo "dpkg-shlibdeps could not name the game's libraries; the whole log is in $log"
  exit 1
fi
depends="${depends#shlibs:Depends=}, fonts-averia-serif-gwf"

cat >"$stage/DEBIAN/control" <<CONTROL
Package: ferrowend
Version: $version
Architecture: $arch
Maintainer: Ferrowend developers <ferrowend@example.org>
Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)
Depends: $depends
Section: games
Priority: optional
Description: steampunk side-scrolling platform shooter
 Run, jump and dash through factory and airship levels, ride elevators,
 dodge presses and fight drones, spiders, shooters and two bosses with a
 railgun, a steam-powered axe or a mi-steel launcher. Progress is kept in
 named save slots under ~/.local/share/ferrowend/.
CONTROL
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"

# Unchanged contents keep the package as it is: its digest is kept beside it.
digest="$( (cd "$stage" && find . -printf '%M %l %p\n' | sort && cat DEBIAN/md5sums DEBIAN/control) | sha256sum)"
if [ -f "$deb" ] && [ "$(cat "$deb.digest" 2>/dev/null)" = "$digest" ]; then exit 0; fi
say "Packaging $(basename "$deb")"
rm -f "$deb.digest"
packing() { echo "packaging"; }
# Pictures and sounds are compressed already: a light compression suffices.
if ! run_logged packing "$log" dpkg-deb --root-owner-group -Zgzip -z1 --build "$stage" "$deb"; then
  tail -n 20 "$log"
  echo "dpkg-deb failed; the whole log is in $log"
  exit 1
fi
echo "$digest" >"$deb.digest"
say "  $(du -h "$deb" | cut -f1) in $deb"
