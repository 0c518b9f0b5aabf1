# shellcheck shell=bash
# What the end-to-end scripts share; they source this file and call
# e2e_setup "$@" first. Their arguments begin alike:
#   <client> <demo-server> <fixture> <output-dir> [<driver-plugin-dir>]
# The client and the demo server run in a work folder of their own, with their
# own settings, and are stopped however the script ends.

# Reads the arguments, makes the work folder and sets the trap that clears up.
e2e_setup() {
    if [ $# -lt 4 ]; then
        echo "usage: $(basename "$0") <client> <demo-server> <fixture> <output-dir> ..." >&2
        exit 2
    fi
    client="$1"
    server="$2"
    fixture="$3"
    out="$4"
    plugins="${5:-}"
    mkdir -p "$out"
    work="$(mktemp -d)"
    export XDG_CONFIG_HOME="$work/config"
    export QTWEBENGINE_DISABLE_SANDBOX=1
    unset QT_QPA_PLATFORM
    client_pid=""
    server_pid=""
    keep_logs_on_failure=""
    trap e2e_cleanup EXIT
}

e2e_cleanup() {
    [ -n "${client_pid:-}" ] && kill "$client_pid" 2>/dev/null || true
    [ -n "${server_pid:-}" ] && kill "$server_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}

# The last lines of the client's logs, 60 unless told; none before it ran.
# shellcheck disable=SC2120
show_log() { cat "$work"/log_* 2>/dev/null | tail -n "${1:-60}" || true; }

# Ends the test with the reason and what the client and the demo server logged;
# the logs are kept in $keep_logs_on_failure when a script names a folder.
fail() {
    echo "FAIL: $1"
    show_log
    if [ -s "$work/server_log" ]; then cat "$work/server_log"; fi
    if [ -n "${keep_logs_on_failure:-}" ]; then
        mkdir -p "$keep_logs_on_failure"
        cp "$work"/log_* "$keep_logs_on_failure/" 2>/dev/null || true
    fi
    exit 1
}

# Starts the demo server with the fixture and the given options and waits for
# the ports it prints, which end up in http_port and signal_port. What it says
# on stderr is kept in $work/server_log.
start_demo_server() {
    rm -f "$work/ports"
    "$server" --fixture "$fixture" "$@" >"$work/ports" 2>>"$work/server_log" &
    server_pid=$!
    for _ in $(seq 1 100); do [ -s "$work/ports" ] && break; sleep 0.1; done
    [ -s "$work/ports" ] || fail "the demo server did not start"
    http_port="$(sed -n 's/.*HTTP_PORT=\([0-9]*\).*/\1/p' "$work/ports")"
    signal_port="$(sed -n 's/.*SIGNAL_PORT=\([0-9]*\).*/\1/p' "$work/ports")"
}

stop_demo_server() {
    kill "$server_pid"
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
}

# Starts the client with the given options, logging at debug level into the
# work folder; the logs of an earlier run are removed first.
start_client() {
    rm -f "$work"/log_*
    "$client" "$@" --logfile "$work/log" --loglevel debug --multipleinstances \
        >"$work/log_console" 2>&1 &
    client_pid=$!
}

# The same with the driver loaded into the client. It reports through the log
# and waits at its screenshots until the script touches $work/continue.
start_client_with_driver() {
    QT_PLUGIN_PATH="${plugins:?no driver plugin folder was given}" \
        QT_QPA_GENERIC_PLUGINS=zazuree2edriver ZAZURE_E2E_CONTINUE_FILE="$work/continue" \
        start_client "$@"
}

stop_client() {
    kill "$client_pid"
    wait "$client_pid" 2>/dev/null || true
    client_pid=""
}

# The console copy of the log is written at once; the file gets debug lines in
# batches.
client_log() { cat "$work"/log_* 2>/dev/null || true; }
console_log() { cat "$work/log_console" 2>/dev/null || true; }

# Waits until the output of the reader holds the text on at least count lines
# (one unless told); 1 when it never does or the client has ended. The lines
# are counted rather than found with grep -q, which would end the pipe early.
wait_for_lines() {
    local reader="$1" pattern="$2" seconds="$3" count="${4:-1}"
    for _ in $(seq 1 $((seconds * 10))); do
        if [ "$("$reader" | grep -c -- "$pattern")" -ge "$count" ]; then return 0; fi
        if ! kill -0 "$client_pid" 2>/dev/null; then return 1; fi
        sleep 0.1
    done
    return 1
}

# wait_for_log <pattern> <seconds> [count]: in all logs of the client's run.
wait_for_log() { wait_for_lines client_log "$@"; }
# The same in the console copy alone, where each line is counted once.
wait_for_console_log() { wait_for_lines console_log "$@"; }

# The log text given must not hold the demo session's token or a password.
expect_no_secret() {
    if grep -q "demo-session-token\|\"password\"" <<<"$1"; then
        echo "FAIL: a secret reached the log"; exit 1
    fi
}

# The driver reported no failure in the log text given.
expect_driver_passed() {
    if grep -q "E2E: FAIL" <<<"$1"; then
        echo "FAIL: the click-through failed"; grep "E2E:" <<<"$1"; exit 1
    fi
}

# The driver's click through every main-menu entry, in the log text given: all
# 9 main menus showed entries, at least 37 were clicked, each click opened its
# page, and nothing was logged as an error. Sets clicked to the entries clicked.
expect_click_through() {
    local log="$1" menus page
    menus="$(grep -c "E2E: menu .* shows [1-9]" <<<"$log" || true)"
    if [ "$menus" -ne 9 ]; then
        echo "FAIL: $menus of the 9 main menus showed entries"; grep "E2E:" <<<"$log"; exit 1
    fi
    clicked=0
    while read -r page; do
        clicked=$((clicked + 1))
        # Each click is followed by the navigation to that page, before the next click.
        if ! awk -v page="$page" '
            index($0, "E2E: clicked " page) { armed = 1; next }
            armed && index($0, "E2E: clicked ") { exit 1 }
            armed && index($0, "Navigated to page: " page) { found = 1; exit 0 }
            END { exit found ? 0 : 1 }' "$work/log_console"; then
            echo "FAIL: clicking $page did not open it"; exit 1
        fi
    done < <(grep -o "E2E: clicked .*" <<<"$log" | sed 's/^E2E: clicked //')
    if [ "$clicked" -lt 37 ]; then
        echo "FAIL: only $clicked menu entries were clicked"; exit 1
    fi
    local errors="critical\|\[error\]\|No creator is registered\|could not be created"
    if grep -qi "$errors" <<<"$log"; then
        echo "FAIL: the click-through logged an error"
        grep -i "critical\|\[error\]\|could not\|No creator" <<<"$log"; exit 1
    fi
}
