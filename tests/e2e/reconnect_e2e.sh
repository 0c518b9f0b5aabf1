#!/usr/bin/env bash
# The real client under a virtual X server against the demo server, which is
# stopped in the middle of a session: the client shows that it waits for the
# server (log line, screenshot), and once the demo server is started again on
# the same ports, with the sessions it had issued, the session goes on.
#   reconnect_e2e.sh <client> <demo-server> <fixture> <output-dir>
set -euo pipefail
client="$1"
server="$2"
fixture="$3"
out="$4"
mkdir -p "$out"
work="$(mktemp -d)"
export XDG_CONFIG_HOME="$work/config"
export QTWEBENGINE_DISABLE_SANDBOX=1
unset QT_QPA_PLATFORM

cleanup() {
    [ -n "${client_pid:-}" ] && kill "$client_pid" 2>/dev/null || true
    [ -n "${server_pid:-}" ] && kill "$server_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $1"
    cat "$work"/log_* 2>/dev/null | tail -60
    mkdir -p "$out/logs"
    cp "$work"/log_* "$out/logs/" 2>/dev/null || true
    exit 1
}

# Starts the demo server with the given options; its sessions stay in the
# test's own folder, so a restart keeps them.
start_server() {
    rm -f "$work/ports"
    "$server" --fixture "$fixture" --sessions "$work/sessions" "$@" >"$work/ports" &
    server_pid=$!
    for _ in $(seq 1 100); do [ -s "$work/ports" ] && break; sleep 0.1; done
    [ -s "$work/ports" ] || fail "the demo server did not start"
}

# The console copy of the log is written at once; the file gets debug lines
# in batches. Waits until the logs of the run hold the text at least count
# times; 1 when they never do.
wait_for_log() {
    local pattern="$1" seconds="$2" count="${3:-1}"
    for _ in $(seq 1 $((seconds * 10))); do
        if [ "$(cat "$work"/log_console 2>/dev/null | grep -c "$pattern")" -ge "$count" ]; then
            return 0
        fi
        if ! kill -0 "$client_pid" 2>/dev/null; then return 1; fi
        sleep 0.1
    done
    return 1
}

# 1. A session on the demo server.
start_server --connection Demo
http_port="$(sed -n 's/.*HTTP_PORT=\([0-9]*\).*/\1/p' "$work/ports")"
signal_port="$(sed -n 's/.*SIGNAL_PORT=\([0-9]*\).*/\1/p' "$work/ports")"
[ -n "$http_port" ] && [ -n "$signal_port" ] || fail "the demo server printed no ports"
"$client" --connection Demo --username demo --password demo --logfile "$work/log" --loglevel debug \
    --multipleinstances >"$work/log_console" 2>&1 &
client_pid=$!
wait_for_log "LIFECYCLE: serverFunctioning entered" 60 || fail "the session was not entered"
wait_for_log "Navigated to page: .*IDashboardPage" 30 || fail "the dashboard was not opened"
sleep 1

# 2. The server goes away: the session waits for it.
kill "$server_pid"
wait "$server_pid" 2>/dev/null || true
server_pid=""
wait_for_log "LIFECYCLE: waitingForServer entered" 30 || fail "the lost server went unnoticed"
wait_for_log "Reconnecting to signal server..." 10 || fail "the reconnection was not logged"
wait_for_log "Connection to the server lost:" 10 || fail "the loss was not logged"
sleep 1
import -window root "$out/server_lost.png"
if grep -q "LIFECYCLE: loggedIn exited" "$work/log_console"; then
    fail "the session ended while the server was away"
fi

# 3. The server is back where it was, and knows the session: it goes on.
start_server --http-port "$http_port" --signal-port "$signal_port"
grep -q "HTTP_PORT=$http_port SIGNAL_PORT=$signal_port" "$work/ports" ||
    fail "the demo server did not start on the same ports: $(cat "$work/ports")"
wait_for_log "LIFECYCLE: serverFunctioning entered" 60 2 || fail "the session did not go on"
wait_for_log "LIFECYCLE: waitingForServer exited" 10 || fail "the wait for the server did not end"
sleep 1
import -window root "$out/session_resumed.png"
if grep -q "LIFECYCLE: loggedIn exited\|LIFECYCLE: disconnected entered" "$work/log_console"; then
    fail "the session ended instead of going on"
fi
if grep -q "Push channel authentication failed" "$work/log_console"; then
    fail "the push channel was not authenticated again"
fi
token="$(cat "$work/sessions")"
[ -n "$token" ] || fail "the demo server kept no session"
if cat "$work"/log_* | grep -qF "$token"; then
    fail "the session token reached the log"
fi
if cat "$work"/log_* | grep -qi "critical"; then
    fail "the client logged an error"
fi
mkdir -p "$out/logs"
cp "$work"/log_* "$out/logs/" 2>/dev/null || true
echo "1 passed, 0 failed"
