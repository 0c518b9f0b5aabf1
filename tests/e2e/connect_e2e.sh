#!/usr/bin/env bash
# The real client with empty settings against the demo server: the driver,
# loaded into the client, fills the connection form (host, ports), tests the
# connection, connects and logs in as demo, as an operator would on a new
# machine; the session must be entered and the connection stored.
#   connect_e2e.sh <client> <demo-server> <fixture> <output-dir> <driver-plugin-dir>
set -euo pipefail
# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"
e2e_setup "$@"

# No --connection: the server stores nothing for the client.
start_demo_server
if [ -z "$http_port" ] || [ -z "$signal_port" ]; then
    echo "FAIL: the demo server printed no ports"; cat "$work/ports"; exit 1
fi
if [ -d "$XDG_CONFIG_HOME" ] && grep -rqs "databaseConnections" "$XDG_CONFIG_HOME"; then
    echo "FAIL: the settings are not empty"; exit 1
fi

ZAZURE_E2E_MODE=connect ZAZURE_E2E_HTTP_PORT="$http_port" ZAZURE_E2E_SIGNAL_PORT="$signal_port" \
    start_client_with_driver

# 1. The connection form, filled and tested.
wait_for_log "E2E: connection test passed\|E2E: FAIL" 60 || fail "the connection test did not end"
if grep -q "E2E: FAIL" <<<"$(client_log)"; then
    echo "FAIL: the connection test failed"; grep "E2E:" <<<"$(client_log)" || true; show_log
    exit 1
fi
sleep 0.5
import -window root "$out/connection_tested.png" || true
touch "$work/continue"

# 2. Connected and logged in: the session is entered.
if ! wait_for_log "LIFECYCLE: serverFunctioning entered\|E2E: FAIL" 60; then
    echo "FAIL: the session was not entered"; grep "E2E:" <<<"$(client_log)" || true; show_log
    exit 1
fi
wait_for_log "E2E: main window shown\|E2E: FAIL" 60 || fail "the main window did not appear"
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
expect_no_secret "$log"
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
