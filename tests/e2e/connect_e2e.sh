#!/usr/bin/env bash
# The real client with empty settings against the demo server: the driver,
# loaded into the client, fills the connection form (host, ports), tests the
# connection, connects and logs in as demo, as an operator would on a new
# machine; the session must be entered and the connection stored.
#   connect_e2e.sh <client> <demo-server> <fixture> <output-dir> <driver-plugin-dir>
set -euo pipefail
client="$1"
server="$2"
fixture="$3"
out="$4"
plugins="$5"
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

# No --connection: the server stores nothing for the client.
"$server" --fixture "$fixture" >"$work/ports" &
server_pid=$!
for _ in $(seq 1 100); do [ -s "$work/ports" ] && break; sleep 0.1; done
[ -s "$work/ports" ] || { echo "FAIL: the demo server did not start"; exit 1; }
http_port="$(sed -n 's/.*HTTP_PORT=\([0-9]*\).*/\1/p' "$work/ports")"
signal_port="$(sed -n 's/.*SIGNAL_PORT=\([0-9]*\).*/\1/p' "$work/ports")"
if [ -z "$http_port" ] || [ -z "$signal_port" ]; then
    echo "FAIL: the demo server printed no ports"; cat "$work/ports"; exit 1
fi
if [ -d "$XDG_CONFIG_HOME" ] && grep -rqs "databaseConnections" "$XDG_CONFIG_HOME"; then
    echo "FAIL: the settings are not empty"; exit 1
fi

# Waits until a log of the run holds the text; 1 when it never does.
wait_for_log() {
    local pattern="$1" seconds="$2"
    for _ in $(seq 1 $((seconds * 10))); do
        if cat "$work"/log_* 2>/dev/null | grep -q "$pattern"; then return 0; fi
        if ! kill -0 "$client_pid" 2>/dev/null; then return 1; fi
        sleep 0.1
    done
    return 1
}
show_log() { cat "$work"/log_* 2>/dev/null | tail -60; }

QT_PLUGIN_PATH="$plugins" QT_QPA_GENERIC_PLUGINS=zazuree2edriver ZAZURE_E2E_MODE=connect \
    ZAZURE_E2E_HTTP_PORT="$http_port" ZAZURE_E2E_SIGNAL_PORT="$signal_port" \
    ZAZURE_E2E_CONTINUE_FILE="$work/continue" \
    "$client" --logfile "$work/log" --loglevel debug --multipleinstances \
    >"$work/log_console" 2>&1 &
client_pid=$!

# 1. The connection form, filled and tested.
if ! wait_for_log "E2E: connection test passed\|E2E: FAIL" 60; then
    echo "FAIL: the connection test did not end"; show_log; exit 1
fi
if cat "$work"/log_* | grep -q "E2E: FAIL"; then
    echo "FAIL: the connection test failed"; cat "$work"/log_* | grep "E2E:"; show_log; exit 1
fi
sleep 0.5
import -window root "$out/connection_tested.png" || true
touch "$work/continue"

# 2. Connected and logged in: the session is entered.
if ! wait_for_log "LIFECYCLE: serverFunctioning entered\|E2E: FAIL" 60; then
    echo "FAIL: the session was not entered"; cat "$work"/log_* | grep "E2E:"; show_log; exit 1
fi
if ! wait_for_log "E2E: main window shown\|E2E: FAIL" 60; then
    echo "FAIL: the main window did not appear"; show_log; exit 1
fi
sleep 1
import -window root "$out/connected_session.png" || true
log="$(cat "$work"/log_*)"
mkdir -p "$out/connect"
cp "$work"/log_* "$out/connect/" 2>/dev/null || true
if grep -q "E2E: FAIL" <<<"$log"; then
    echo "FAIL: the driver failed"; grep "E2E:" <<<"$log"; exit 1
fi
for step in "connection form filled: HTTP 127.0.0.1 $http_port $signal_port" "pressed Connect" \
    "login screen shown" "pressed Login"; do
    grep -q "E2E: $step" <<<"$log" || { echo "FAIL: the step \"$step\" is missing"; exit 1; }
done
if grep -q "remote layer is not initialised\|Unknown error occurred" <<<"$log"; then
    echo "FAIL: a remote call found no remote layer"
    grep "remote layer is not initialised\|Unknown error occurred" <<<"$log"; exit 1
fi
if grep -q "demo-session-token\|\"password\"" <<<"$log"; then
    echo "FAIL: a secret reached the log"; exit 1
fi
# The form's server is the stored, current connection; no password is stored.
mapfile -t stored < <(grep -rls "databaseConnections" "$XDG_CONFIG_HOME" || true)
if [ "${#stored[@]}" -eq 0 ] || ! grep -q "name=E2E Demo" "${stored[@]}" ||
    ! grep -q "port=$http_port" "${stored[@]}"; then
    echo "FAIL: the connection was not stored"; cat "${stored[@]}" 2>/dev/null; exit 1
fi
if grep -qi "password=." "${stored[@]}"; then
    echo "FAIL: a password was stored"; exit 1
fi
echo "1 passed, 0 failed"
