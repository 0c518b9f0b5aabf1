#!/usr/bin/env bash
# The real client under a virtual X server against a demo server that holds
# back the operator's privileges, as a server over a slow network does: the
# main window must still come up with its full menu, and a driver loaded into
# the client clicks every main-menu entry, each of which must open its page.
#   late_privileges_e2e.sh <client> <demo-server> <fixture> <output-dir> <driver-plugin-dir>
#                          [delay-ms]
set -euo pipefail
# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"
e2e_setup "$@"
delay="${6:-300}"

start_demo_server --connection Demo --delay "getPrivileges=$delay"

start_client_with_driver --connection Demo --username demo --password demo
mkdir -p "$out/late_privileges"
# The driver reports the main menus it sees once the window has settled.
wait_for_log "E2E: main menus\|E2E: FAIL" 60 ||
    fail "the main menu did not appear with the privileges held back $delay ms"
held_back="Holding back the reply of AuthenticationService/getPrivileges by $delay ms"
if ! grep -q "$held_back" "$work/server_log"; then
    echo "FAIL: the demo server did not hold back the privileges"; cat "$work/server_log"; exit 1
fi
sleep 0.5
import -window root "$out/late_privileges_main_window.png"
touch "$work/continue"
wait_for_log "E2E: done\|E2E: FAIL" 180 || fail "the click-through did not finish"
cp "$work"/log_* "$work/server_log" "$out/late_privileges/" 2>/dev/null || true
log="$(cat "$work"/log_*)"
expect_driver_passed "$log"
if ! grep -q "E2E: main menus 9$" <<<"$log"; then
    echo "FAIL: not all 9 main menus appeared"; grep "E2E:" <<<"$log"; exit 1
fi
expect_click_through "$log"
expect_no_secret "$log"
echo "clicked $clicked menu entries with the privileges held back $delay ms"
echo "1 passed, 0 failed"
