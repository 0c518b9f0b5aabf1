#!/usr/bin/env bash
# The real client under a virtual X server against the demo server: the login
# dialog comes up (screenshot), an automatic login reaches the session and
# shows the main window (screenshot), and a driver loaded into the client
# clicks every main-menu entry, each of which must open its page.
#   login_e2e.sh <client> <demo-server> <fixture> <output-dir> <driver-plugin-dir>
set -euo pipefail
# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"
e2e_setup "$@"

start_demo_server --connection Demo

# 1. The login dialog, waiting for the operator.
start_client --connection Demo
if ! wait_for_log "LIFECYCLE: waitingForLogin entered" 60; then
    echo "FAIL: the login dialog was not reached"; show_log 40; exit 1
fi
sleep 1
import -window root "$out/login_dialog.png"
stop_client

# 2. Automatic login into the session.
start_client --connection Demo --username demo --password demo
wait_for_log "LIFECYCLE: serverFunctioning entered" 60 || fail "the session was not entered"
# 3. The main window with its menu opens the dashboard.
wait_for_log "Navigated to page: .*IDashboardPage" 30 || fail "the dashboard was not opened"
sleep 1
import -window root "$out/session.png"
log="$(client_log)"
if grep -qi "critical\|No creator is registered\|could not be created" <<<"$log"; then
    echo "FAIL: the main window logged an error"
    grep -i "critical\|could not\|No creator" <<<"$log"; exit 1
fi
expect_no_secret "$log"
mkdir -p "$out/session"
cp "$work"/log_* "$out/session/" 2>/dev/null || true
stop_client

# 4. Every entry of every main menu, clicked in the real client.
start_client_with_driver --connection Demo --username demo --password demo
mkdir -p "$out/click_through"
# The main window with its menu, once the driver has closed what the login
# put in front of it.
wait_for_log "E2E: main menus\|E2E: FAIL" 60 || fail "the main menu did not appear"
sleep 0.5
import -window root "$out/main_window.png"
touch "$work/continue"
wait_for_log "E2E: done\|E2E: FAIL" 180 || fail "the click-through did not finish"
sleep 1
import -window root "$out/click_through.png"
cp "$work"/log_* "$out/click_through/" 2>/dev/null || true
log="$(cat "$work"/log_*)"
expect_driver_passed "$log"
expect_click_through "$log"
echo "clicked $clicked menu entries"
echo "1 passed, 0 failed"
