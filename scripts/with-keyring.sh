#!/usr/bin/env bash
# Runs a command with a Secret Service on its D-Bus session bus, so that the app can keep its sign-in and its
# device id in a keyring:
#
#   scripts/with-keyring.sh [--private] COMMAND [ARGUMENT...]
#
# Where a Secret Service with a default keyring already answers on the session bus (a desktop session), the
# command runs as it is and nothing is started. Otherwise the command gets a D-Bus session of its own with
# gnome-keyring's daemon in it; the daemon's login keyring is created on first use and unlocked for that
# session, and the bus and the daemon stop when the command ends. With --private the keyring of its own is
# started in every case (tests use it so that they never touch the person's keyring).
#
# That keyring lives in $CORVELLA_KEYRING_DIR, by default the folder "keyring" of the app's data folder, so
# that a sign-in survives the next run. It is kept apart from the person's own keyring folder on purpose: a
# desktop login unlocks the login keyring there with the login password, which this one does not have. It is
# unlocked with a random secret made on first use and kept beside it in a file only its owner can read; the
# secret never appears on a command line or in the environment.
set -euo pipefail

private=false
if [ "${1:-}" = "--private" ]; then
    private=true
    shift
fi
if [ $# -eq 0 ]; then
    echo "usage: $0 [--private] COMMAND [ARGUMENT...]" >&2
    exit 2
fi
command=("$@")

secrets_name=org.freedesktop.secrets
umask 077

# Asks the bus at the address; prints the reply, or fails.
ask_bus() {
    local address=$1
    shift
    dbus-send --bus="$address" --print-reply --reply-timeout=3000 "$@" 2>/dev/null
}

# The object path of the default keyring, "/" when there is none.
default_keyring() {
    ask_bus "$1" --dest="$secrets_name" /org/freedesktop/secrets org.freedesktop.Secret.Service.ReadAlias \
        string:default | sed -n 's/^ *object path "\(.*\)"$/\1/p'
}

# A Secret Service answers at the address and has a default keyring to keep items in.
usable_secret_service() {
    local address=$1
    ask_bus "$address" --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner \
        string:"$secrets_name" | grep -q 'boolean true' || return 1
    local keyring
    keyring=$(default_keyring "$address")
    [ -n "$keyring" ] && [ "$keyring" != "/" ]
}

# The session bus the command would use. Without an address, libdbus would start a bus for the X display
# as a side effect of asking; the per-user socket is the only other place looked at.
current_bus=${DBUS_SESSION_BUS_ADDRESS:-}
if [ -z "$current_bus" ] && [ -n "${XDG_RUNTIME_DIR:-}" ] && [ -S "$XDG_RUNTIME_DIR/bus" ]; then
    current_bus="unix:path=$XDG_RUNTIME_DIR/bus"
fi

if ! $private; then
    if [ -n "$current_bus" ] && usable_secret_service "$current_bus"; then
        echo "Using the keyring that already answers on the session bus." >&2
        exec "${command[@]}"
    fi
fi
if [ -z "$current_bus" ]; then
    reason="There is no D-Bus session bus"
elif $private; then
    reason="A private keyring was asked for"
else
    reason="No Secret Service with a keyring answers on the session bus"
fi

# The command still runs without a keyring; the app then says itself that it cannot keep the sign-in.
run_without_keyring() {
    echo "$reason, and $1; the app will not keep its sign-in." >&2
    exec "${command[@]}"
}

for tool in dbus-daemon dbus-send gnome-keyring-daemon; do
    command -v "$tool" >/dev/null 2>&1 || run_without_keyring "$tool is not installed (scripts/install-deps.sh installs it)"
done

keyring_dir=${CORVELLA_KEYRING_DIR:-"${XDG_DATA_HOME:-$HOME/.local/share}/Corvella/Corvella/keyring"}
secret_file="$keyring_dir/unlock-secret"
keyring_file="$keyring_dir/keyrings/login.keyring"

# A folder only its owner may enter, never a link put there by someone else.
mkdir -p "$(dirname "$keyring_dir")"
[ -e "$keyring_dir" ] || [ -L "$keyring_dir" ] || mkdir -m 700 "$keyring_dir"
if [ -L "$keyring_dir" ] || [ ! -d "$keyring_dir" ] || [ ! -O "$keyring_dir" ]; then
    run_without_keyring "$keyring_dir is not a folder of this user"
fi
chmod 700 "$keyring_dir"

if [ -e "$secret_file" ] || [ -L "$secret_file" ]; then
    if [ -L "$secret_file" ] || [ ! -f "$secret_file" ] || [ ! -O "$secret_file" ]; then
        run_without_keyring "$secret_file is not a file of this user"
    fi
    chmod 600 "$secret_file"
else
    # Without its secret an old keyring can never be opened again: it is set aside, not deleted.
    if [ -e "$keyring_file" ]; then
        aside="$keyring_file.unopenable-$(date +%Y%m%d%H%M%S)"
        mv "$keyring_file" "$aside"
        echo "The app's keyring had lost its unlock secret; it was moved to $aside and a new one is made." >&2
    fi
    # 32 random bytes, written to a temporary file first so that a cut-short write never becomes the secret.
    head -c 32 /dev/urandom | base64 -w 0 >"$secret_file.new"
    chmod 600 "$secret_file.new"
    mv "$secret_file.new" "$secret_file"
fi

run_parent=${XDG_RUNTIME_DIR:-}
if [ -z "$run_parent" ] || [ ! -d "$run_parent" ] || [ ! -w "$run_parent" ]; then
    run_parent=${TMPDIR:-/tmp}
fi
run_dir=$(mktemp -d -p "$run_parent" corvella-keyring.XXXXXX)
bus_pid=""
keyring_pid=""
stop_keyring() {
    local pid
    for pid in $keyring_pid $bus_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$run_dir"
}
trap stop_keyring EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# The bus listens on a socket in a folder only this user can enter.
bus="unix:path=$run_dir/bus"
dbus-daemon --session --address="$bus" --nofork --nopidfile --print-address=3 3>"$run_dir/address" \
    >"$run_dir/bus.log" 2>&1 </dev/null &
bus_pid=$!
for _ in $(seq 1 100); do
    [ -s "$run_dir/address" ] && break
    kill -0 "$bus_pid" 2>/dev/null || break
    sleep 0.05
done
if [ -s "$run_dir/address" ]; then
    mkdir -m 700 "$run_dir/control"
    # --unlock reads the password from standard input and creates the login keyring with it when there is none.
    XDG_DATA_HOME="$keyring_dir" DBUS_SESSION_BUS_ADDRESS="$bus" \
        gnome-keyring-daemon --foreground --unlock --components=secrets --control-directory="$run_dir/control" \
        <"$secret_file" >"$run_dir/keyring.log" 2>&1 &
    keyring_pid=$!
    for _ in $(seq 1 100); do
        usable_secret_service "$bus" && break
        kill -0 "$keyring_pid" 2>/dev/null || break
        sleep 0.1
    done
    keyring=$(default_keyring "$bus" || true)
    locked=""
    if [ -n "$keyring" ] && [ "$keyring" != "/" ]; then
        locked=$(ask_bus "$bus" --dest="$secrets_name" "$keyring" org.freedesktop.DBus.Properties.Get \
            string:org.freedesktop.Secret.Collection string:Locked | sed -n 's/.*boolean \(true\|false\)$/\1/p' || true)
    fi
    if [ "$locked" = "false" ]; then
        echo "$reason: started the app's own keyring (gnome-keyring, kept in $keyring_dir) until the app quits." >&2
    else
        tail -n 5 "$run_dir/keyring.log" >&2 || true
        echo "$reason, and the app's own keyring could not be opened; the app will not keep its sign-in." >&2
    fi
    export DBUS_SESSION_BUS_ADDRESS="$bus"
else
    cat "$run_dir/bus.log" >&2
    echo "$reason, and a D-Bus session could not be started; the app will not keep its sign-in." >&2
fi

status=0
"${command[@]}" || status=$?
exit "$status"
