#!/bin/sh
# A private CUPS server whose default queue writes PDF to a file; touches no system file.
#   cups.sh start STATE      start it; STATE records its folder
#   cups.sh run STATE CMD..  run CMD with CUPS_SERVER set and the queue's output file as $OUT
#   cups.sh stop STATE       stop it and remove its folder
set -eu
action=$1
state=$2
shift 2

case $action in
start)
    # Short folder name: the socket path must stay under 108 bytes.
    R=$(mktemp -d /tmp/swcups.XXXXXX)
    echo "$R" > "$state"
    mkdir -p "$R/spool/tmp" "$R/cache" "$R/state" "$R/log" "$R/ppd" "$R/out"
    printf 'ServerRoot %s\nRequestRoot %s/spool\nTempDir %s/spool/tmp\nCacheDir %s/cache\nStateDir %s/state\nErrorLog %s/log/error_log\nAccessLog %s/log/access_log\nPageLog %s/log/page_log\nFileDevice Yes\nSystemGroup root\n' \
        "$R" "$R" "$R" "$R" "$R" "$R" "$R" "$R" > "$R/cups-files.conf"
    printf 'Listen %s/cups.sock\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow localhost\n</Location>\n' \
        "$R" > "$R/cupsd.conf"
    cupsd -f -c "$R/cupsd.conf" -s "$R/cups-files.conf" > "$R/log/cupsd.out" 2>&1 &
    echo $! > "$R/cupsd.pid"
    export CUPS_SERVER="$R/cups.sock"
    tries=0
    until lpstat -r 2>/dev/null | grep -q 'is running'; do
        tries=$((tries + 1))
        if [ "$tries" -ge 100 ]; then
            echo "cupsd did not start" >&2
            cat "$R/log/cupsd.out" "$R/log/error_log" >&2 2>/dev/null || true
            exit 1
        fi
        sleep 0.1
    done
    lpadmin -p TestPDF -E -v "file://$R/out/printed.pdf" -m lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd 2>/dev/null
    lpadmin -d TestPDF
    lpstat -d
    ;;
run)
    R=$(cat "$state")
    export CUPS_SERVER="$R/cups.sock"
    export OUT="$R/out/printed.pdf"
    unset LPDEST PRINTER
    rm -f "$OUT"
    # The command gets $OUT as its last argument.
    "$@" "$OUT"
    ;;
stop)
    [ -s "$state" ] || exit 0
    R=$(cat "$state")
    if [ -s "$R/cupsd.pid" ]; then
        kill "$(cat "$R/cupsd.pid")" 2>/dev/null || true
        # cupsd still writes its state files while it exits.
        tries=0
        while kill -0 "$(cat "$R/cupsd.pid")" 2>/dev/null && [ "$tries" -lt 50 ]; do
            tries=$((tries + 1))
            sleep 0.1
        done
    fi
    case $R in /tmp/swcups.*) rm -rf "$R" ;; esac
    rm -f "$state"
    ;;
*)
    echo "usage: cups.sh start|run|stop STATE [command...]" >&2
    exit 2
    ;;
esac
