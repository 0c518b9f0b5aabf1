#!/usr/bin/env bash
# The real client under a virtual X server against a demo server that holds
# back the operator's privileges, as a server over a slow network does: the
# main window must still come up with its full menu, and a driver loaded into
# the client clicks every main-menu entry, each of which must open its page.
#   late_privileges_e2e.sh <client> <demo-server> <fixture> <output-dir> <driver-plugin-dir>
#                          [delay-ms]
set -euo pipefail
client="$1"
server="$2"
fixture="$3"
out="$4"
plugins="$5"
delay="${6:-300}"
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

"$server" --fixture "$fixture" --connection Demo --delay "getPrivileges=$delay" \
    >"$work/ports" 2>"$work/server_log" &
server_pid=$!
for _ in $(seq 1 100); do [ -s "$work/ports" ] && break; sleep 0.1; done
if [ ! -s "$work/ports" ]; then
    echo "FAIL: the demo server did not start"; cat "$work/server_log"; exit 1
fi

# Waits until a log of the client holds the text; 1 when it never does.
wait_for_log() {
    local pattern="$1" seconds="$2"
    for _ in $(seq 1 $((seconds * 10))); do
        if cat "$work"/log_* 2>/dev/null | grep -q "$pattern"; then return 0; fi
        if ! kill -0 "$client_pid" 2>/dev/null; then return 1; fi
        sleep 0.1
    done
    return 1
}

QT_PLUGIN_PATH="$plugins" QT_QPA_GENERIC_PLUGINS=zazuree2edriver \
    ZAZURE_E2E_CONTINUE_FILE="$work/continue" "$client" --connection Demo --username demo \
    --password demo --logfile "$work/log" --loglevel debug --multipleinstances \
    >"$work/log_console" 2>&1 &
client_pid=$!
mkdir -p "$out/late_privileges"
# The driver reports the main menus it sees once the window has settled.
if ! wait_for_log "E2E: main menus\|E2E: FAIL" 60; then
    echo "FAIL: the main menu did not appear with the privileges held back $delay ms"
    cat "$work"/log_* 2>/dev/null | tail -60; exit 1
fi
held_back="Holding back the reply of AuthenticationService/getPrivileges by $delay ms"
if ! grep -q "$held_back" "$work/server_log"; then
    echo "FAIL: the demo server did not hold back the privileges"; cat "$work/server_log"; exit 1
fi
sleep 0.5
import -window root "$out/late_privileges_main_window.png"
touch "$work/continue"
if ! wait_for_log "E2E: done\|E2E: FAIL" 180; then
    echo "FAIL: the click-through did not finish"; cat "$work"/log_* 2>/dev/null | tail -60; exit 1
fi
cp "$work"/log_* "$work/server_log" "$out/late_privileges/" 2>/dev/null || true
log="$(cat "$work"/log_*)"
if grep -q "E2E: FAIL" <<<"$log"; then
    echo "FAIL: the click-through failed"; grep "E2E:" <<<"$log"; exit 1
fi
if ! grep -q "E2E: main menus 9$" <<<"$log"; then
    echo "FAIL: not all 9 main menus appeared"; grep "E2E:" <<<"$log"; exit 1
fi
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
if grep -qi "critical\|\[error\]\|No creator is registered\|could not be created" <<<"$log"; then
    echo "FAIL: the click-through logged an error"
    grep -i "critical\|\[error\]\|could not\|No creator" <<<"$log"; exit 1
fi
if grep -q "demo-session-token\|\"password\"" <<<"$log"; then
    echo "FAIL: a secret reached the log"; exit 1
fi
echo "clicked $clicked menu entries with the privileges held back $delay ms"
echo "1 passed, 0 failed"
