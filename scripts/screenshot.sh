#!/usr/bin/env bash
# Takes the README's pictures of the main window: builds the program, runs it
# on a private X server (Xvfb, no window manager) and saves the window's part
# of the screen as docs/screenshot.png, then with the schedule table's context
# menu open as docs/screenshot-menu.png, then the prepayment dialog opened from
# that menu, with a result, as docs/screenshot-prepay.png, and the chart
# window of the prepayment's table (the loan before and after) as
# docs/screenshot-chart-prepay.png; then the plan window with two events
# (docs/screenshot-plan.png) and the combined-loan window with a commercial
# part (docs/screenshot-combined.png), each opened from the same menu, with
# the plan's chart window (docs/screenshot-chart-plan.png); last the chart
# window of the panel's table as docs/screenshot-chart.png.
#
# Needs, besides what scripts/deps.sh run installs: xvfb, x11-utils
# (xwininfo), imagemagick (import) and xdotool (types a sample loan so the
# picture shows a schedule); missing ones are installed here.
#   scripts/screenshot.sh [output.png]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screenshot.png}"
display=":${SCREENSHOT_DISPLAY:-99}"

scripts/deps.sh run
missing=()
for p in xvfb x11-utils imagemagick xdotool; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The test build's folder (or JORVANE_BUILD_DIR), configured there if new.
build="${JORVANE_BUILD_DIR:-build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target jorvane

xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 100); do
  xwininfo -root >/dev/null 2>&1 && break
  sleep 0.1
done
xwininfo -root >/dev/null 2>&1 || { echo "screenshot.sh: Xvfb did not start on $display" >&2; exit 1; }

QT_QPA_PLATFORM=xcb "$build/jorvane" &
app_pid=$!

# Wait until the window is mapped, then give it a moment to paint.
geometry=""
for _ in $(seq 200); do
  info=$(xwininfo -name Jorvane 2>/dev/null || true)
  if grep -q "Map State: IsViewable" <<<"$info"; then
    x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
    w=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
    h=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
    geometry="${w}x${h}+${x}+${y}"
    break
  fi
  kill -0 "$app_pid" 2>/dev/null || { echo "screenshot.sh: the program ended early" >&2; exit 1; }
  sleep 0.1
done
[ -n "$geometry" ] || { echo "screenshot.sh: no window appeared" >&2; exit 1; }
sleep 1

# A sample loan of 50 (万元) over the starting 240 months at 3.75 %, so the
# picture shows a schedule. With no window manager the window gets the
# keyboard only when given it; the loan field holds the focus from the start.
win=$(xdotool search --name '^Jorvane$' | head -n 1)
xdotool windowfocus --sync "$win"
xdotool type --delay 30 "50"
xdotool key Return
sleep 1

mkdir -p "$(dirname "$out")"
import -display "$display" -window root -crop "$geometry" +repage "$out"
echo "screenshot.sh: $out ($geometry)"

# The schedule table's context menu, opened with the right button on the
# third month (the table starts at 393, 247 in the window), saved beside the
# first picture as <name>-menu.png.
menu_out="${out%.png}-menu.png"
xdotool mousemove --window "$win" 470 310 click 1
sleep 0.3
xdotool mousemove --window "$win" 470 310 click 3
sleep 1
import -display "$display" -window root -crop "$geometry" +repage "$menu_out"
echo "screenshot.sh: $menu_out ($geometry)"

# The dialog titled $1 once it is on view, its window id on stdout.
await_dialog() {
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { echo "screenshot.sh: the window $1 did not open" >&2; exit 1; }
  sleep 0.5
  xdotool windowfocus --sync "$id"
  echo "$id"
}

# Saves the dialog $1 alone (with no window manager it has no frame) as $2.
capture_dialog() {
  local info x y w h
  info=$(xwininfo -id "$1")
  x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  w=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
  h=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
  import -display "$display" -window root -crop "${w}x${h}+${x}+${y}" +repage "$2"
  echo "screenshot.sh: $2 (${w}x${h}+${x}+${y})"
}

# Opens the table's menu on the third month again, once the last dialog is gone.
menu_again() {
  sleep 0.5
  xdotool windowfocus --sync "$win"
  xdotool mousemove --window "$win" 470 310 click 3
  sleep 1
}

# The prepayment dialog, from the menu's entry before the last two (Up from
# the top wraps to the last): 10 万元 paid back after the third month, the
# term shortened. It opens over the main window with the focus in its amount
# field; saved as <name>-prepay.png.
prepay_out="${out%.png}-prepay.png"
xdotool key Up Up Up Return
dialog=$(await_dialog "提前还款")
xdotool type --delay 30 "10"
xdotool key Return
sleep 1
capture_dialog "$dialog" "$prepay_out"

# Waits for the window titled 还款图表 and prints its id.
chart_window() {
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name '^还款图表$' 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { echo "screenshot.sh: the chart window did not open" >&2; exit 1; }
  echo "$id"
}

# Saves the chart window, once open, as $1, moved to the screen's corner.
capture_chart() {
  local chart
  chart=$(chart_window)
  xdotool windowmove "$chart" 0 0
  sleep 1
  capture_dialog "$chart" "$1"
}

# The prepayment's charts, from the dialog's own table (its menu's last entry,
# 图表…): the first new month is clicked with the right button.
chart_prepay_out="${out%.png}-chart-prepay.png"
xdotool mousemove --window "$dialog" 100 300 click 3
sleep 0.5
xdotool key Up Return
capture_chart "$chart_prepay_out"
# Esc closes the dialog, and the chart window of its table with it.
xdotool windowfocus --sync "$dialog"
xdotool key Escape

# The plan window, from the entry before the last, its form opened on the
# third month: 10 万元 paid back and the rate lowered to 3.1 % after it, the
# rate lowered to 2.85 % after month 12, then 计算 (Enter in the form adds an
# event). The first months after the events are shaded. Saved as
# <name>-plan.png.
plan_out="${out%.png}-plan.png"
menu_again
xdotool key Up Up Return
dialog=$(await_dialog "调整还款计划")
xdotool key Tab
xdotool type --delay 30 "10"
xdotool key Tab
xdotool type --delay 30 "3.1"
xdotool key Return
xdotool type --delay 30 "12"
xdotool key Tab Tab
xdotool type --delay 30 "2.85"
xdotool key Return
xdotool mousemove --window "$dialog" 896 68 click 1
sleep 1.5
capture_dialog "$dialog" "$plan_out"

# The plan's charts, from its table's menu (the last entry, 图表…): the loan
# before and after both events. Saved as <name>-chart-plan.png.
chart_plan_out="${out%.png}-chart-plan.png"
xdotool mousemove --window "$dialog" 700 400 click 3
sleep 0.5
xdotool key Up Return
capture_chart "$chart_plan_out"
xdotool windowfocus --sync "$dialog"
xdotool key Escape

# The combined-loan window, from the last entry: the panel's loan as the
# 公积金 part, 80 万元 of 商业 loan over 30 years (the presets' last) at
# 4.2 %. Saved as <name>-combined.png.
combined_out="${out%.png}-combined.png"
menu_again
xdotool key Up Return
dialog=$(await_dialog "组合贷款")
xdotool type --delay 30 "80"
xdotool key Tab
for _ in $(seq 10); do xdotool key Down; done
xdotool key Tab Tab
xdotool type --delay 30 "4.2"
xdotool key Return
sleep 1.5
capture_dialog "$dialog" "$combined_out"
xdotool key Escape

# The panel's charts: the same menu on the main window's table, 图表… just
# above the prepayment entry (Up past the combined, plan and prepayment ones).
chart_out="${out%.png}-chart.png"
menu_again
xdotool key Up Up Up Up Return
capture_chart "$chart_out"
