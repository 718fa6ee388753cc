#!/usr/bin/env bash
# Takes the README's pictures: builds the program, runs it on a private X
# server under openbox (tests/support/wm_session.sh), as on a desktop, and
# saves the main window's part of the screen as docs/screenshot.png, then
# with the term presets' list open as docs/screenshot-presets.png, with the
# schedule table's context menu open as docs/screenshot-menu.png, then the
# CSV file dialog opened from that menu as docs/screenshot-csv-dialog.png,
# the prepayment dialog opened from the same menu, with a result, as
# docs/screenshot-prepay.png, and the chart window of the prepayment's table
# (the loan before and after) as docs/screenshot-chart-prepay.png; then the
# plan window with two events (docs/screenshot-plan.png) and the
# combined-loan window with a commercial part (docs/screenshot-combined.png),
# each opened from the same menu, with the plan's chart window
# (docs/screenshot-chart-plan.png); then the chart window of the panel's
# table as docs/screenshot-chart.png; last the loan window 我的贷款 on
# docs/loans/combined.jorvane as of today, opened with Ctrl+O, as
# docs/screenshot-ledger.png, and its chart window as
# docs/screenshot-chart-ledger.png. Each window is taken where it opens.
#
# With the scale 2 the program runs at twice the size (QT_SCALE_FACTOR=2) on
# a 2560x1600 screen, and the pictures are named <name>@2x.png.
#
# Needs, besides what scripts/deps.sh run installs: xvfb, x11-utils
# (xwininfo, xprop), imagemagick (import), xdotool (types a sample loan so
# the picture shows a schedule), openbox and dbus; missing ones are installed
# here.
#   scripts/screenshot.sh [output.png [scale]]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screenshot.png}"
scale="${2:-1}"
case "$scale" in
  1) ;;
  2) out="${out%.png}@2x.png" ;;
  *) echo "usage: $0 [output.png [1|2]]" >&2; exit 2 ;;
esac

if [ "${JORVANE_SCREENSHOT_INSIDE:-}" != 1 ]; then
  scripts/deps.sh run
  missing=()
  for p in xvfb x11-utils imagemagick xdotool openbox dbus; do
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
  mkdir -p "$(dirname "$out")"
  screen=1280x800
  [ "$scale" = 2 ] && screen=2560x1600
  JORVANE_SCREENSHOT_INSIDE=1 JORVANE_SCREENSHOT_APP="$(realpath "$build/jorvane")" \
    WM_SESSION_SCREEN="$screen" tests/support/wm_session.sh openbox "$0" "$(realpath -m "$out")" "$scale"
  exit $?
fi

# Inside the session: the output named already for its scale; the other
# pictures are named after it, <name>-what.png (or <name>-what@2x.png).
out="$1"
base="${out%.png}"
base="${base%@2x}"
tag=""
[ "$scale" = 2 ] && tag="@2x"
named() { echo "${base}$1${tag}.png"; }
display="$DISPLAY"
# Window coordinates below are the ×1 layout's; s scales them.
s=$scale
px() { echo $(($1 * s)); }

app_pid=""
trap '[ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true' EXIT
# A home of a fixed name, so that the file dialog's picture is the same
# from run to run.
app_home=/tmp/jorvane-screenshot/home
rm -rf "$app_home"
mkdir -p "$app_home"
HOME="$app_home" QT_SCALE_FACTOR="$scale" "$JORVANE_SCREENSHOT_APP" &
app_pid=$!

# Wait until the window is mapped, then give it a moment to paint.
geometry=""
for _ in $(seq 200); do
  win=$(xdotool search --onlyvisible --name '^Jorvane$' 2>/dev/null | head -n 1 || true)
  if [ -n "$win" ]; then
    info=$(xwininfo -id "$win")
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
# picture shows a schedule; the loan field holds the focus from the start.
xdotool windowactivate --sync "$win"
xdotool type --delay 30 "50"
xdotool key Return
sleep 1

import -display "$display" -window root -crop "$geometry" +repage "$out"
echo "screenshot.sh: $out ($geometry)"

# The term presets' list, opened with a click on its box, saved as
# <name>-presets.png; Escape closes it.
presets_out=$(named -presets)
xdotool mousemove --window "$win" "$(px 180)" "$(px 207)" click 1
sleep 1
import -display "$display" -window root -crop "$geometry" +repage "$presets_out"
echo "screenshot.sh: $presets_out ($geometry)"
xdotool key Escape
sleep 0.5

# The schedule table's context menu, opened with the right button on the
# third month (the table starts at 393, 247 in the window), saved beside the
# first picture as <name>-menu.png.
menu_out=$(named -menu)
xdotool mousemove --window "$win" "$(px 470)" "$(px 310)" click 1
sleep 0.3
xdotool mousemove --window "$win" "$(px 470)" "$(px 310)" click 3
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
  xdotool windowactivate --sync "$id"
  echo "$id"
}

# Saves the window $1 alone (its client area, without the manager's frame) as $2.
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
  xdotool windowactivate --sync "$win"
  xdotool mousemove --window "$win" "$(px 470)" "$(px 310)" click 3
  sleep 1
}

# The CSV file dialog, from the menu's 导出为 CSV 文件… (Up from the top wraps
# to the last; eight up, past 图表…, 打印… and 导出为 PDF 文件…), over the main
# window; saved as <name>-csv-dialog.png and cancelled with Escape.
csv_out=$(named -csv-dialog)
xdotool key Up Up Up Up Up Up Up Up Return
dialog=$(await_dialog "导出为 CSV 文件")
sleep 0.5
capture_dialog "$dialog" "$csv_out"
xdotool key Escape
menu_again

# The prepayment dialog, from the menu's entry before the last three (Up from
# the top wraps to the last): 10 万元 paid back after the third month, the
# term shortened. It opens over the main window with the focus in its amount
# field; saved as <name>-prepay.png.
prepay_out=$(named -prepay)
xdotool key Up Up Up Up Return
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

# Saves the chart window, once open where it opens, as $1.
capture_chart() {
  local chart
  chart=$(chart_window)
  sleep 1
  capture_dialog "$chart" "$1"
}

# The prepayment's charts, from the dialog's own table (its menu's 图表…, just
# above the loan window's entry, the last): the first new month is clicked
# with the right button.
chart_prepay_out=$(named -chart-prepay)
xdotool mousemove --window "$dialog" "$(px 100)" "$(px 300)" click 3
sleep 0.5
xdotool key Up Up Return
capture_chart "$chart_prepay_out"
# Esc closes the dialog, and the chart window of its table with it.
xdotool windowactivate --sync "$dialog"
xdotool key Escape

# The plan window, from the entry before the last two, its form opened on the
# third month: 10 万元 paid back and the rate lowered to 3.1 % after it, the
# rate lowered to 2.85 % after month 12, then 计算 (Enter in the form adds an
# event). The first months after the events are shaded. Saved as
# <name>-plan.png.
plan_out=$(named -plan)
menu_again
xdotool key Up Up Up Return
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
xdotool mousemove --window "$dialog" "$(px 896)" "$(px 68)" click 1
sleep 1.5
capture_dialog "$dialog" "$plan_out"

# The plan's charts, from its table's menu (图表…, above the last): the loan
# before and after both events. Saved as <name>-chart-plan.png.
chart_plan_out=$(named -chart-plan)
xdotool mousemove --window "$dialog" "$(px 700)" "$(px 400)" click 3
sleep 0.5
xdotool key Up Up Return
capture_chart "$chart_plan_out"
xdotool windowactivate --sync "$dialog"
xdotool key Escape

# The combined-loan window, from the entry before the last: the panel's loan as the
# 公积金 part, 80 万元 of 商业 loan over 30 years (the presets' last) at
# 4.2 %. Saved as <name>-combined.png.
combined_out=$(named -combined)
menu_again
xdotool key Up Up Return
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
# above the prepayment entry (Up past the loan window's, combined, plan and
# prepayment ones).
chart_out=$(named -chart)
menu_again
xdotool key Up Up Up Up Up Return
capture_chart "$chart_out"

# The loan window 我的贷款 on a combined loan (docs/loans/combined.jorvane) as
# of today, opened with Ctrl+O in the main window, the file typed into the
# dialog. Saved as <name>-ledger.png.
ledger_out=$(named -ledger)
chart=$(chart_window)
xdotool windowactivate --sync "$chart"
xdotool key Escape
sleep 0.5
xdotool windowactivate --sync "$win"
xdotool key ctrl+o
dialog=$(await_dialog "打开( — Jorvane)?")
xdotool type --delay 20 "$(realpath docs/loans/combined.jorvane)"
xdotool key Return
ledger=$(await_dialog "我的贷款 – combined.jorvane( — Jorvane)?")
sleep 1
capture_dialog "$ledger" "$ledger_out"

# The loan window's charts, from its ledger's menu (the last entry, 图表…),
# the right button on a row of the ledger: the calendar's years on the axis,
# the prepayments and 截至 marked. Saved as <name>-chart-ledger.png.
chart_ledger_out=$(named -chart-ledger)
xdotool mousemove --window "$ledger" "$(px 800)" "$(px 400)" click 3
sleep 0.5
xdotool key Up Return
capture_chart "$chart_ledger_out"
