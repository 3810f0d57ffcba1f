#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: swimreg developers
#
# A local HTTP server for the web-mode tests.
#   http-server.sh start STATE_DIR TREE   serves a copy of TREE (STATE_DIR/www) on 127.0.0.1,
#                                         writes the port to STATE_DIR/port
#   http-server.sh stop STATE_DIR
set -eu
state=$2
case $1 in
start)
    if [ -f "$state/pid" ]; then kill "$(cat "$state/pid")" 2>/dev/null || true; fi
    rm -rf "$state"
    mkdir -p "$state"
    cp -R "$3" "$state/www"
    python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$state/www" \
        >"$state/log" 2>&1 </dev/null &
    echo $! >"$state/pid"
    tries=0
    until grep -q ' port ' "$state/log"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 200 ]; then
            cat "$state/log" >&2
            exit 1
        fi
        sleep 0.05
    done
    sed -n 's/.* port \([0-9]*\) .*/\1/p' "$state/log" | head -n 1 >"$state/port"
    ;;
stop)
    if [ -f "$state/pid" ]; then kill "$(cat "$state/pid")" 2>/dev/null || true; fi
    rm -f "$state/pid" "$state/port"
    ;;
*)
    echo "usage: $0 start|stop STATE_DIR [TREE]" >&2
    exit 2
    ;;
esac
