#!/usr/bin/env bash
# The real client under a virtual X server against the demo server, which is
# stopped in the middle of a session: the client shows that it waits for the
# server (log line, screenshot), and once the demo server is started again on
# the same ports, with the sessions it had issued, the session goes on.
#   reconnect_e2e.sh <client> <demo-server> <fixture> <output-dir>
set -euo pipefail
# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"
e2e_setup "$@"
keep_logs_on_failure="$out/logs"

# The demo server keeps its sessions in the test's own folder, so a restart
# keeps them. The session's lifecycle lines are counted in the console copy of
# the log alone, where each is written once.

# 1. A session on the demo server.
start_demo_server --sessions "$work/sessions" --connection Demo
[ -n "$http_port" ] && [ -n "$signal_port" ] || fail "the demo server printed no ports"
start_client --connection Demo --username demo --password demo
wait_for_console_log "LIFECYCLE: serverFunctioning entered" 60 || fail "the session was not entered"
wait_for_console_log "Navigated to page: .*IDashboardPage" 30 || fail "the dashboard was not opened"
sleep 1

# 2. The server goes away: the session waits for it.
stop_demo_server
wait_for_console_log "LIFECYCLE: waitingForServer entered" 30 ||
    fail "the lost server went unnoticed"
wait_for_console_log "Reconnecting to signal server..." 10 || fail "the reconnection was not logged"
wait_for_console_log "Connection to the server lost:" 10 || fail "the loss was not logged"
sleep 1
import -window root "$out/server_lost.png"
if grep -q "LIFECYCLE: loggedIn exited" "$work/log_console"; then
    fail "the session ended while the server was away"
fi

# 3. The server is back where it was, and knows the session: it goes on.
start_demo_server --sessions "$work/sessions" --http-port "$http_port" --signal-port "$signal_port"
grep -q "HTTP_PORT=$http_port SIGNAL_PORT=$signal_port" "$work/ports" ||
    fail "the demo server did not start on the same ports: $(cat "$work/ports")"
wait_for_console_log "LIFECYCLE: serverFunctioning entered" 60 2 || fail "the session did not go on"
wait_for_console_log "LIFECYCLE: waitingForServer exited" 10 ||
    fail "the wait for the server did not end"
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
if grep -qF "$token" <<<"$(client_log)"; then
    fail "the session token reached the log"
fi
if grep -qi "critical" <<<"$(client_log)"; then
    fail "the client logged an error"
fi
mkdir -p "$out/logs"
cp "$work"/log_* "$out/logs/" 2>/dev/null || true
echo "1 passed, 0 failed"
