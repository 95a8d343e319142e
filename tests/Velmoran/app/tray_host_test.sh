#!/usr/bin/env bash
# The app in a real status area: xfce4-panel's tray on a virtual X server (scripts/tray-
# screenshots). A click on the item opens the panel on a light and a dark bar, and on two
# monitors it opens on the item's monitor, above a bottom bar's item and beside a left bar's.
# Skipped (77) where the machine has no xfce4-panel or Xvfb.
set -euo pipefail
root="$1" build="$2"
for tool in xfce4-panel Xvfb xdotool import xrandr dbus-daemon; do
  command -v "$tool" >/dev/null || exit 77
done
"$root/scripts/tray-screenshots" "$build" >/dev/null
out="$build/tray-screenshots"

# The panel's open line of a run: "<frame x> <y> <w> <h> <icon x> <y> <screen>".
opened() {
  local line
  line="$(grep -m1 '\[panel\] notice: open frame=' "$out/$1-app.log")" || {
    echo "$1: the panel did not open" >&2
    return 1
  }
  sed -E 's/.*frame=\{\{(-?[0-9]+), (-?[0-9]+)\}, \{([0-9]+), ([0-9]+)\}\}.*icon=\{\{(-?[0-9]+), (-?[0-9]+)\}.*screen=([^ ]+).*/\1 \2 \3 \4 \5 \6 \7/' <<<"$line"
}

fail=0
for scheme in light dark; do
  opened "$scheme" >/dev/null || fail=1
done

read -r x y w h ix iy screen <<<"$(opened two-screens-bottom)" || exit 1
if [[ "$screen" != R ]] || ((x < 1280 || y + h > iy)); then
  echo "bottom bar on R: the panel opened at $x,$y ${w}x$h on $screen, item at $ix,$iy" >&2
  fail=1
fi
read -r x y w h ix iy screen <<<"$(opened two-screens-left)" || exit 1
if [[ "$screen" != L ]] || ((x + w > 1280 || y > iy + 60)); then
  echo "left bar on L: the panel opened at $x,$y ${w}x$h on $screen, item at $ix,$iy" >&2
  fail=1
fi
exit "$fail"
