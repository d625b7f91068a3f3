#!/usr/bin/env bash
# End-to-end sessions with the real program and the stand-in adapter library, driven
# from outside with the keyboard and the mouse as a user would (xdotool), on an X
# server of its own (run it through scripts/with-xvfb.sh).
#
#   e2e_session.sh send     BIN_DIR ARTEFACT_DIR
#       connect to the first adapter, type bytes, send them, look at the details,
#       export the log to CSV, quit with Yes
#   e2e_session.sh failure  BIN_DIR ARTEFACT_DIR INJECTOR
#       the same with the adapter's transfer failing: the error box, then the
#       disconnected state
#   e2e_session.sh splash-close  BIN_DIR ARTEFACT_DIR CLOSE_REQUEST
#       close the splash window as a window manager does (Alt+F4) before it is
#       over: the main frame still appears; quit with Yes, status 0
#
# Screenshots of the main frame and of each dialog are kept in ARTEFACT_DIR.
set -u

scenario=$1
bin_dir=$2
artefacts=$3
injector=${4:-}

export GDK_BACKEND=x11 NO_AT_BRIDGE=1
unset KORVEX_STANDIN_CONFIG

readonly kFrameTitle='Korvex Deskora'
readonly kTypedHex='A1B2C37F'
# The CSV's transaction line: length sent/kept, then each MOSI/MISO byte pair; the
# loopback target answers each byte with itself.
readonly kTransactionLine='"4/4","A1/A1 B2/B2 C3/C3 7F/7F"'
# Where the controls are, relative to the frame's top-left corner (the layout is
# fixed in pixels under this X server's fonts).
readonly kEditorX=183 kEditorY=416
readonly kSendX=48 kSendY=334
readonly kLogFirstRowX=183 kLogFirstRowY=580 kLogRowHeight=18
readonly kSaveLogX=254 kSaveLogY=671

mkdir -p "$artefacts"
rm -f "$artefacts/$scenario"-*
log="$artefacts/$scenario-steps.txt"
: >"$log"
program_pid=

fail() {
  echo "FAIL ($scenario): $*" | tee -a "$log" >&2
  shoot failure
  [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null
  exit 1
}
step() { echo "- $*" >>"$log"; }
shoot() { /usr/bin/import -window root "$artefacts/$scenario-$1.png" 2>/dev/null; }

# Waits until a visible window whose name matches the pattern exists; prints its id.
wait_window() {
  local pattern=$1 tries=${2:-100} id
  for _ in $(seq "$tries"); do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1)
    if [[ -n $id ]]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}

# Waits until a visible top-level window other than the frame appears; prints its id.
wait_dialog() {
  local frame=$1 id
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
      [[ $id != "$frame" && -n $(xdotool getwindowname "$id" 2>/dev/null) ]] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

wait_gone() {
  local id=$1
  for _ in $(seq 100); do
    xdotool getwindowname "$id" >/dev/null 2>&1 || return 0
    [[ -z $(xdotool search --onlyvisible --name "^$(xdotool getwindowname "$id")\$" 2>/dev/null | grep -x "$id") ]] && return 0
    sleep 0.1
  done
  return 1
}

# The fixed waits suit the program at full speed; KORVEX_E2E_SLOWDOWN stretches them
# for a program that runs slower (under valgrind, say).
pause() { sleep "$(awk -v s="$1" -v f="${KORVEX_E2E_SLOWDOWN:-1}" 'BEGIN { print s * f }')"; }
click_in() { xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"; pause 0.3; }
keys() { xdotool key --delay 60 "$@"; pause 0.3; }
focus() { xdotool windowfocus --sync "$1" 2>/dev/null; pause 0.2; }

start_program() {
  "$bin_dir/korvex-deskora" &
  program_pid=$!
  frame=$(wait_window "^$kFrameTitle\$" 150) || fail "the main frame did not appear"
  sleep 0.5
  step "main frame $frame shown"
  shoot main-frame
}

connect_first_adapter() {
  focus "$frame"
  keys ctrl+o
  local dialog
  dialog=$(wait_dialog "$frame") || fail "ctrl+o opened no connect dialog"
  step "connect dialog \"$(xdotool getwindowname "$dialog")\" open"
  sleep 0.3
  shoot connect-dialog
  focus "$dialog"
  keys Return          # the first adapter is selected; Enter opens it
  wait_gone "$dialog" || fail "the connect dialog stayed open"
  step "connected"
}

type_and_send() {
  click_in "$frame" "$kEditorX" "$kEditorY"
  xdotool type --delay 80 "$kTypedHex"
  sleep 0.3
  step "typed $kTypedHex into the MOSI editor"
  click_in "$frame" "$kSendX" "$kSendY"
  step "pressed Send"
}

# Opens the details of the log's row `row` by a double click and closes it with Esc.
look_at_details() {
  local row=$1 dialog
  click_in "$frame" "$kLogFirstRowX" $((kLogFirstRowY + row * kLogRowHeight))
  xdotool click --repeat 2 --delay 80 1
  dialog=$(wait_dialog "$frame") || fail "no details dialog for row $row"
  step "details dialog \"$(xdotool getwindowname "$dialog")\" open"
  sleep 0.3
  shoot details-dialog
  focus "$dialog"
  keys Escape
  wait_gone "$dialog" || fail "the details dialog stayed open"
}

export_log() {
  local csv=$1 dialog
  rm -f "$csv"
  click_in "$frame" "$kSaveLogX" "$kSaveLogY"
  dialog=$(wait_window '^Save Transaction Log$') || fail "Save Log opened no file dialog"
  pause 0.5
  focus "$dialog"
  keys ctrl+a
  xdotool type --delay 30 "$csv"
  # The chooser's name completion must settle before Return, or Return is its own.
  pause 0.3
  shoot save-log-dialog
  keys Return
  wait_gone "$dialog" || fail "the file dialog stayed open"
  for _ in $(seq 50); do [[ -s $csv ]] && break; sleep 0.1; done
  [[ -s $csv ]] || fail "no CSV file was written"
  step "log exported to $csv"
}

quit_with_yes() {
  focus "$frame"
  keys ctrl+q
  local box
  box=$(wait_window '^Korvex$') || fail "ctrl+q asked nothing"
  shoot quit-question
  focus "$box"
  keys alt+y
  for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$program_pid" 2>/dev/null && fail "the program still runs after Yes"
  wait "$program_pid"
  local status=$?
  program_pid=
  [[ $status -eq 0 ]] || fail "the program ended with status $status"
  step "quit with Yes, status 0"
}

# The user closes the splash window through the window manager (WM_DELETE_WINDOW,
# sent by the helper `closer`) before the splash is over; the main frame must still
# come, and the program end normally.
session_splash_close() {
  local closer=$1 splash= id name
  [[ -n $closer ]] || fail "no close-request helper given"
  "$bin_dir/korvex-deskora" &
  program_pid=$!
  # The splash is the program's window without a title; the frame has one. Its time
  # is short, so it is closed as soon as it is found (the screenshots come later).
  for _ in $(seq 200); do
    for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
      name=$(xdotool getwindowname "$id" 2>/dev/null) || continue
      [[ $name == "$kFrameTitle" ]] && fail "the splash was over before it could be closed"
      [[ -z $name ]] && { splash=$id; break 2; }
    done
    sleep 0.05
  done
  [[ -n $splash ]] || fail "no splash window appeared"
  "$closer" "$splash" || fail "the splash window $splash took no close request"
  wait_gone "$splash" || fail "the close request left the splash window open"
  step "splash window $splash closed by the window manager's request"
  frame=$(wait_window "^$kFrameTitle\$" 150) || fail "the main frame did not appear after the splash was closed"
  step "main frame $frame shown"
  shoot main-frame
  quit_with_yes
}

expect_line() {
  local csv=$1 text=$2
  grep -qF -- "$text" "$csv" || fail "the CSV has no line with \"$text\""
}

case $scenario in
send)
  start_program
  connect_first_adapter
  type_and_send
  sleep 0.5
  shoot after-send
  look_at_details 2     # rows: connection, delay, transaction
  export_log "$artefacts/send-log.csv"
  quit_with_yes
  csv="$artefacts/send-log.csv"
  expect_line "$csv" "Connected to VT2237-001234 on port 0 (USB 2.0)."
  expect_line "$csv" "Delay set to "
  expect_line "$csv" "Delay set to 0 nanoseconds."
  expect_line "$csv" "$kTransactionLine"
  [[ $(grep -c '^"[0-9]' "$csv") -eq 3 ]] || fail "the CSV should hold exactly three records"
  ;;
failure)
  [[ -n $injector ]] || fail "no fail injector given"
  # Two data-less shifts happen while connecting (polarity and outputs); the third
  # shift is the transfer.
  export LD_PRELOAD=$injector KORVEX_E2E_STANDIN="$bin_dir/libkorvex.so" KORVEX_E2E_FAIL="c_kx_spi_batch_shift:3:-17"
  start_program
  unset LD_PRELOAD
  connect_first_adapter
  type_and_send
  box=$(wait_window '^Error$') || fail "the failing transfer showed no error box"
  step "error box shown"
  sleep 0.3
  shoot error-box
  focus "$box"
  keys Return
  wait_gone "$box" || fail "the error box stayed open"
  shoot disconnected
  # Disconnected: File > Connect (ctrl+o) works again.
  focus "$frame"
  keys ctrl+o
  dialog=$(wait_dialog "$frame") || fail "ctrl+o opened no connect dialog: still connected?"
  step "connect dialog available again"
  focus "$dialog"
  keys Escape
  wait_gone "$dialog" || fail "the connect dialog stayed open"
  export_log "$artefacts/failure-log.csv"
  quit_with_yes
  csv="$artefacts/failure-log.csv"
  expect_line "$csv" "Connected to VT2237-001234 on port 0 (USB 2.0)."
  expect_line "$csv" "Disconnected from port 0."
  grep -qF -- "A1/" "$csv" && fail "a failed transfer left a transaction line"
  ;;
splash-close)
  session_splash_close "${4:-}"
  ;;
*)
  fail "unknown scenario"
  ;;
esac
echo "PASS ($scenario)" | tee -a "$log"
