#!/usr/bin/env bash
# End-to-end sessions with the real program and the stand-in adapter library, driven
# from outside with the keyboard and the mouse as a user would (xdotool), on an X
# server of its own (run it through scripts/with-xvfb.sh).
#
#   e2e_session.sh send      BIN_DIR ARTEFACT_DIR
#       connect to the first adapter, type bytes, send them, look at the details,
#       export the log to CSV, quit with Yes
#   e2e_session.sh failure   BIN_DIR ARTEFACT_DIR INJECTOR
#       the same with the adapter's transfer failing: the error box, then the
#       disconnected state
#   e2e_session.sh splash-close  BIN_DIR ARTEFACT_DIR CLOSE_REQUEST
#       close the splash window as a window manager does (Alt+F4) before it is
#       over: the main frame still appears; quit with Yes, status 0
#   e2e_session.sh keyboard  BIN_DIR ARTEFACT_DIR
#       Send by its mnemonic while Expected or Delay has the focus, and the menu
#       shortcuts and mnemonics while the MOSI editor or a details viewer has it
#
# The session never waits for a fixed time: every step waits for what shows that the
# program took the step before (a window shown or gone, the focus, a log row drawn,
# a file written, the process ended), and every wait fails the session after
# KORVEX_E2E_WATCHDOG seconds (default 30). Each session works in a folder of its
# own, so many can run at once; its screenshots, steps and CSV files are copied to
# ARTEFACT_DIR (names starting with the session's mode) when it ends. The exit status
# is 0 for a session that passed, 3 when the program ended before its main frame
# appeared, 1 for every other failure.
set -u

scenario=$1
bin_dir=$2
artefacts=$3
injector=${4:-}

export GDK_BACKEND=x11 NO_AT_BRIDGE=1
unset KORVEX_STANDIN_CONFIG

readonly kFrameTitle='Korvex Deskora'
readonly kWatchdog=${KORVEX_E2E_WATCHDOG:-30}
readonly kPollSeconds=0.05
readonly kTypedHex='A1B2C37F'
# The CSV's transaction line: length sent/kept, then each MOSI/MISO byte pair; the
# loopback target answers each byte with itself.
readonly kTransactionLine='"4/4","A1/A1 B2/B2 C3/C3 7F/7F"'
readonly kConnectedLine='Connected to VT2237-001234 on port 0 (USB 2.0).'
# Where the controls are, relative to the frame's top-left corner (the layout is
# fixed in pixels under this X server's fonts). The log list shows three rows.
readonly kEditorX=183 kEditorY=416
readonly kSendX=48 kSendY=334
readonly kExpectedX=235 kExpectedY=334
readonly kAllBytesX=306 kAllBytesY=334
readonly kDelayX=477 kDelayY=334
readonly kBitrateX=50 kBitrateY=184
readonly kLogFirstRowX=183 kLogFirstRowY=580 kLogRowHeight=23 kLogBottomRow=2
readonly kSaveLogX=254 kSaveLogY=671
# The part of a log row that is looked at: its Timestamp column.
readonly kRowProbeX=56 kRowProbeWidth=200 kRowProbeHeight=12
# The label of the save dialog's Save button, measured from the dialog's bottom right
# corner, and how dark (0 black, 1 white) the text of an enabled button is at least.
readonly kSaveLabelRight=90 kSaveLabelBottom=38 kSaveLabelWidth=80 kSaveLabelHeight=30
readonly kEnabledTextDarkness=0.4

work=$(mktemp -d /tmp/kxe2e.XXXXXX)
# The program's working folder, where its save dialogs open: empty but for what the
# session saves, so the dialog's name completion has nothing to offer.
files=$work/files
shots=$work/shots
mkdir -p "$files" "$shots" "$artefacts"
log=$shots/$scenario-steps.txt
: >"$log"
program_pid=

finish() {
  [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null
  cp -f "$shots"/* "$artefacts"/ 2>/dev/null
  for csv in "$files"/*.csv; do
    [[ -e $csv ]] && cp -f "$csv" "$artefacts/$scenario-$(basename "$csv")"
  done
  rm -rf "$work"
}
trap finish EXIT

# A session fails with 1; with 3 when the program ended before it showed its frame
# (the session never started), which a caller may tell apart.
readonly kExitNotStarted=3
fail() { fail_with 1 "$@"; }
fail_with() {
  local status=$1
  shift
  echo "FAIL ($scenario): $*" | tee -a "$log" >&2
  shoot failure
  exit "$status"
}
step() { echo "- $*" >>"$log"; }
shoot() { /usr/bin/import -window root "$shots/$scenario-$1.png" 2>/dev/null; }

# ---- Waiting on conditions ----

# Runs the command until it succeeds; false once the watchdog has run out.
wait_for() { wait_for_within "$kWatchdog" "$@"; }
# The same with a limit of its own, in seconds.
wait_for_within() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep "$kPollSeconds"
  done
}

# A search can come back empty while another window is being destroyed, so the id
# found is kept rather than searched for again.
found_window=
has_visible_window() {
  found_window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
  [[ -n $found_window ]]
}
# Waits until a visible window whose name matches the pattern exists; prints its id.
wait_window() {
  wait_for has_visible_window "$1" || return 1
  echo "$found_window"
}

window_gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
wait_gone() { wait_for window_gone "$1"; }

# Gives the window the keyboard and waits until the X server reports it has it.
focus() { timeout "$kWatchdog" xdotool windowfocus --sync "$1" 2>/dev/null || fail "window $1 never took the focus"; }

process_ended() { ! kill -0 "$1" 2>/dev/null; }
frame_shown_or_program_ended() { has_visible_window "^$kFrameTitle\$" || process_ended "$program_pid"; }

# What the bottom visible row of the log list shows, as a picture's signature: once the
# list is full, the newest row is there.
bottom_row() {
  local top=$((kLogFirstRowY - kRowProbeHeight / 2 + kLogBottomRow * kLogRowHeight))
  /usr/bin/import -window "$frame" -crop "${kRowProbeWidth}x${kRowProbeHeight}+${kRowProbeX}+${top}" \
    +repage png:- 2>/dev/null | /usr/bin/convert - -format '%#' info: 2>/dev/null
}
bottom_row_is_not() { local now; now=$(bottom_row) && [[ -n $now && $now != "$1" ]]; }
# Waits until the log shows a row it did not show when `before` was taken.
wait_new_row() { wait_for bottom_row_is_not "$1" || fail "no new log row: $2"; }

# The save dialog's name field holds exactly the text: selected, it is the PRIMARY selection.
name_field_holds() { [[ $(timeout 5 xclip -o -selection primary 2>/dev/null) == "$1" ]]; }
# The save dialog's Save button, at its bottom right corner, is enabled: its label is
# dark, not grey. GTK enables it only once it has looked at the name, and until then
# Enter in the name field does nothing.
save_button_enabled() {
  local WIDTH HEIGHT darkest
  eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=')"
  [[ -n ${WIDTH:-} && -n ${HEIGHT:-} ]] || return 1
  darkest=$(/usr/bin/import -window "$1" \
    -crop "${kSaveLabelWidth}x${kSaveLabelHeight}+$((WIDTH - kSaveLabelRight))+$((HEIGHT - kSaveLabelBottom))" \
    +repage png:- 2>/dev/null | /usr/bin/convert - -colorspace gray -format '%[fx:minima]' info: 2>/dev/null)
  awk -v d="${darkest:-1}" -v limit="$kEnabledTextDarkness" 'BEGIN { exit !(d < limit) }'
}

# ---- Input ----

click_in() { xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"; }
double_click_in() { xdotool mousemove --window "$1" "$2" "$3" click --repeat 2 --delay 80 1; }
keys() { xdotool key --delay 60 "$@"; }

# ---- Steps ----

start_program() {
  (cd "$files" && exec "$bin_dir/korvex-deskora") &
  program_pid=$!
  wait_for frame_shown_or_program_ended
  process_ended "$program_pid" && fail_with "$kExitNotStarted" "the program ended before its main frame appeared"
  frame=$found_window
  [[ -n $frame ]] || fail "the main frame did not appear"
  focus "$frame"
  step "main frame $frame shown"
  shoot main-frame
}

# Opens the connect dialog with its shortcut, from wherever the focus is in the frame.
open_connect_dialog() {
  focus "$frame"
  keys ctrl+o
  dialog=$(wait_window '^Connection$') || fail "ctrl+o opened no connect dialog${1:+ $1}"
  step "connect dialog $dialog open"
  focus "$dialog"
}

connect_first_adapter() {
  open_connect_dialog
  shoot connect-dialog
  keys Return          # the first adapter is selected; Enter opens it
  wait_gone "$dialog" || fail "the connect dialog stayed open"
  focus "$frame"
  step "connected"
}

type_into_editor() {
  click_in "$frame" "$kEditorX" "$kEditorY"
  xdotool type --delay 80 "$1"
  step "typed $1 into the MOSI editor"
}

# Opens the details of the log's visible row by a double click; leaves its id in $dialog.
open_details() {
  double_click_in "$frame" "$kLogFirstRowX" $((kLogFirstRowY + $1 * kLogRowHeight))
  dialog=$(wait_window '^Transaction Details$') || fail "no details dialog for row $1"
  step "details dialog $dialog open"
  focus "$dialog"
  shoot details-dialog
}

close_details_with_escape() {
  keys Escape
  wait_gone "$dialog" || fail "the details dialog stayed open"
  focus "$frame"
}

# Answers an open save dialog with a bare name in the program's folder, once the
# dialog's name field shows it, and waits for the dialog to close.
save_as() {
  local save=$1 name=$2
  focus "$save"
  keys ctrl+a
  xdotool type --delay 30 "$name"
  keys ctrl+a
  wait_for name_field_holds "$name" || fail "the save dialog's name field never showed $name"
  wait_for save_button_enabled "$save" || fail "the save dialog never enabled Save for $name"
  shoot "save-dialog"
  press_save "$save"
  focus "$frame"
}

# Presses Enter in the save dialog and waits for it to close. Under memcheck GTK now
# and then drops that Enter while the dialog is busy: when the dialog is still up and
# has the focus after half the watchdog, which no taken Enter ever needs, Enter is
# pressed once more.
readonly kSaveTries=2
press_save() {
  local save=$1 try
  for ((try = 1; try <= kSaveTries; ++try)); do
    keys Return
    wait_for_within $((kWatchdog / 2)) window_gone "$save" && return 0
    step "the save dialog is still open after Enter $try"
    window_gone "$save" && return 0
    focus "$save"
  done
  fail "the save dialog stayed open"
}

# Exports the log with the Save Log button, or with the keys given.
export_log() {
  local csv=$1 save
  shift
  if [[ $# -eq 0 ]]; then click_in "$frame" "$kSaveLogX" "$kSaveLogY"; else keys "$@"; fi
  save=$(wait_window '^Save Transaction Log$') || fail "Save Log opened no file dialog"
  save_as "$save" "$csv"
  wait_for test -s "$files/$csv" || fail "no CSV file was written"
  step "log exported to $csv"
}

quit_with_yes() {
  focus "$frame"
  keys ctrl+q
  local box status
  box=$(wait_window '^Korvex$') || fail "ctrl+q asked nothing"
  shoot quit-question
  focus "$box"
  keys alt+y
  wait_for process_ended "$program_pid" || fail "the program still runs after Yes"
  wait "$program_pid"
  status=$?
  program_pid=
  [[ $status -eq 0 ]] || fail "the program ended with status $status"
  step "quit with Yes, status 0"
}

# ---- Checks of the exported log ----

expect_line() { grep -qF -- "$2" "$files/$1" || fail "the CSV has no line with \"$2\""; }

# Each text on a line of its own, in this order.
expect_in_order() {
  local csv=$files/$1 after=0 line text
  shift
  for text in "$@"; do
    line=$(awk -v after="$after" -v text="$text" 'NR > after && index($0, text) { print NR; exit }' "$csv")
    [[ -n $line ]] || fail "the CSV has no \"$text\" after its line $after"
    after=$line
  done
}

expect_records() {
  local count
  count=$(grep -c '^"[0-9]' "$files/$1")
  [[ $count -eq $2 ]] || fail "the CSV holds $count records, not $2"
}

# ---- Sessions ----

send_session() {
  start_program
  connect_first_adapter
  type_into_editor "$kTypedHex"
  local before
  before=$(bottom_row)
  click_in "$frame" "$kSendX" "$kSendY"
  step "pressed Send"
  wait_new_row "$before" "the transaction"   # rows: connection, delay, transaction
  shoot after-send
  open_details 2
  close_details_with_escape
  export_log log.csv
  quit_with_yes
  expect_line log.csv "$kConnectedLine"
  expect_line log.csv "Delay set to 0 nanoseconds."
  expect_line log.csv "$kTransactionLine"
  expect_records log.csv 3
}

failure_session() {
  [[ -n $injector ]] || fail "no fail injector given"
  # Two data-less shifts happen while connecting (polarity and outputs); the third
  # shift is the transfer.
  export LD_PRELOAD=$injector KORVEX_E2E_STANDIN="$bin_dir/libkorvex.so" KORVEX_E2E_FAIL="c_kx_spi_batch_shift:3:-17"
  start_program
  unset LD_PRELOAD
  connect_first_adapter
  type_into_editor "$kTypedHex"
  click_in "$frame" "$kSendX" "$kSendY"
  local box
  box=$(wait_window '^Error$') || fail "the failing transfer showed no error box"
  step "error box shown"
  shoot error-box
  focus "$box"
  keys Return
  wait_gone "$box" || fail "the error box stayed open"
  shoot disconnected
  # Disconnected: File > Connect (ctrl+o) works again.
  open_connect_dialog ": still connected?"
  keys Escape
  wait_gone "$dialog" || fail "the connect dialog stayed open"
  focus "$frame"
  export_log log.csv
  quit_with_yes
  expect_line log.csv "$kConnectedLine"
  expect_line log.csv "Disconnected from port 0."
  grep -qF -- "A1/" "$files/log.csv" && fail "a failed transfer left a transaction line"
}

# Presses Send by its mnemonic and waits for the transaction's row. GTK presses a
# button by its mnemonic only a moment later, holding the keyboard and the mouse
# meanwhile, so nothing is typed or clicked before the row is there.
send_with_alt_s() {
  local before
  before=$(bottom_row)
  keys alt+s
  wait_new_row "$before" "Alt+S $1 sent nothing"
  step "Alt+S $1 sent"
}

# GTK fires a button's mnemonic without moving the focus, and a key the focused
# control consumes never reaches the menu shortcuts or the mnemonics.
keyboard_session() {
  local all='"5/5","01/01 02/02 03/03 04/04 05/05"' two='"5/2","01/01 02/02 03/XX 04/XX 05/XX"' save
  start_program
  connect_first_adapter
  type_into_editor 0102030405
  send_with_alt_s "in the MOSI editor"   # rows: connection, delay, transaction

  # The details dialog's focus starts in its MOSI viewer.
  open_details 2
  for mnemonic in alt+o alt+i; do
    keys "$mnemonic"
    save=$(wait_window '^Save Data$') || fail "$mnemonic in the details' viewer opened no save dialog"
    step "$mnemonic opened the save dialog"
    focus "$save"
    keys Escape
    wait_gone "$save" || fail "the save dialog stayed open"
    focus "$dialog"
  done
  keys Return
  wait_gone "$dialog" || fail "Enter in the details' viewer left the dialog open"
  step "Enter in the viewer pressed the default button"
  focus "$frame"

  click_in "$frame" "$kAllBytesX" "$kAllBytesY"          # untick All Bytes
  click_in "$frame" "$kExpectedX" "$kExpectedY"
  xdotool type 2
  send_with_alt_s "in Expected, showing 2"
  click_in "$frame" "$kDelayX" "$kDelayY"
  keys ctrl+a
  xdotool type 500
  send_with_alt_s "in Delay, showing 500"

  # A pending bit-rate edit keeps Send disabled.
  click_in "$frame" "$kBitrateX" "$kBitrateY"
  xdotool type 7
  keys alt+s Escape
  step "Alt+S during a bit-rate edit"

  click_in "$frame" "$kEditorX" "$kEditorY"
  keys ctrl+d
  step "ctrl+d in the MOSI editor"
  click_in "$frame" "$kEditorX" "$kEditorY"
  open_connect_dialog "from the MOSI editor"
  keys Escape
  wait_gone "$dialog" || fail "the connect dialog stayed open"
  focus "$frame"
  click_in "$frame" "$kEditorX" "$kEditorY"
  export_log log.csv alt+g
  click_in "$frame" "$kEditorX" "$kEditorY"
  quit_with_yes

  expect_in_order log.csv "$kConnectedLine" "Delay set to 0 nanoseconds." "$all" "Expected bytes set to 2." \
    "$two" "Delay set to 80 microseconds." "$two" "Disconnected from port 0."
  expect_records log.csv 8
}

# The splash is the program's window without a title; the frame has one.
splash=
splash_shown() {
  local id name
  for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    name=$(xdotool getwindowname "$id" 2>/dev/null) || continue
    [[ $name == "$kFrameTitle" ]] && fail "the splash was over before it could be closed"
    [[ -z $name ]] && { splash=$id; return 0; }
  done
  return 1
}

# The user closes the splash window through the window manager (WM_DELETE_WINDOW, sent
# by the helper program given, since xdotool cannot) before the splash is over; the
# main frame must still come, and the program end normally.
splash_close_session() {
  local closer=$injector
  [[ -n $closer ]] || fail "no close-request helper given"
  (cd "$files" && exec "$bin_dir/korvex-deskora") &
  program_pid=$!
  # The splash's time is short: it is closed as soon as it is found.
  wait_for splash_shown || fail "no splash window appeared"
  "$closer" "$splash" || fail "the splash window $splash took no close request"
  wait_gone "$splash" || fail "the close request left the splash window open"
  step "splash window $splash closed by the window manager's request"
  frame=$(wait_window "^$kFrameTitle\$") || fail "the main frame did not appear after the splash was closed"
  step "main frame $frame shown"
  shoot main-frame
  quit_with_yes
}

case $scenario in
send) send_session ;;
failure) failure_session ;;
keyboard) keyboard_session ;;
splash-close) splash_close_session ;;
*) fail "unknown scenario" ;;
esac
echo "PASS ($scenario)" | tee -a "$log"
