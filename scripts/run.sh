#!/usr/bin/env bash
# Installs what is missing, builds, starts the stand-in backend on loopback and runs the app against it, with a
# keyring for its sign-in (the desktop's, or one of its own where none runs: see scripts/with-keyring.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
build_dir=${CORVELLA_BUILD_DIR:-"$here/build"}
# So that the app can be started from the desktop's launcher as well.
"$here/packaging/install-desktop-entry.sh" "$build_dir" || echo "The desktop entry was not installed." >&2

data_dir=${CORVELLA_BACKEND_DATA:-"${XDG_DATA_HOME:-$HOME/.local/share}/corvella-backend"}
mkdir -p "$data_dir"
# "Continue with Google" goes to the stand-in's own authorisation page, as a development client whose ID tokens
# the stand-in's local issuer signs. The keys are made once per data folder and stay on this machine.
google_client_id="corvella-desktop-dev"
issuer_file="$data_dir/google_issuer.json"
if ! grep -q '"client_secret"' "$issuer_file" 2>/dev/null; then
    (
        umask 077
        printf '{"issuer": "https://accounts.google.com", "audience": "%s", "hs256_secret": "%s", "client_id": "%s", "client_secret": "%s"}\n' \
            "$google_client_id" "$(od -An -N32 -tx1 /dev/urandom | tr -d ' \n')" "$google_client_id" \
            "$(od -An -N24 -tx1 /dev/urandom | tr -d ' \n')" >"$issuer_file"
    )
fi
google_client_secret=$(sed -n 's/.*"client_secret": *"\([^"]*\)".*/\1/p' "$issuer_file")
# The environment file holds the backend address and public key; keep it in a folder only the user can enter.
env_dir=$(mktemp -d -p "${XDG_RUNTIME_DIR:-$HOME}" corvella-env.XXXXXX)
backend_log="$env_dir/backend.log"
"$build_dir/backend/corvella-backend" --data "$data_dir" --port 0 >"$backend_log" 2>&1 &
backend_pid=$!
trap 'kill "$backend_pid" 2>/dev/null || true; rm -rf "$env_dir"' EXIT

url=""
for _ in $(seq 1 100); do
    url=$(sed -n 's/^listening on \(http:\/\/[^ ]*\).*/\1/p' "$backend_log" | head -n 1)
    [ -n "$url" ] && break
    kill -0 "$backend_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$url" ]; then
    echo "The stand-in backend did not start:" >&2
    cat "$backend_log" >&2
    exit 1
fi
echo "Stand-in backend at $url (data in $data_dir); sign-in codes are in $data_dir/mail/outbox.jsonl"
{
    echo "SUPABASE_URL=$url"
    echo "SUPABASE_ANON_KEY=$(cat "$data_dir/anon_key")"
    echo "WEB_BASE_URL=$url"
    echo "GOOGLE_MAC_CLIENT_ID=$google_client_id"
    echo "GOOGLE_CLIENT_SECRET=$google_client_secret"
    echo "GOOGLE_AUTH_URL=$url/oauth/google/authorize"
    echo "GOOGLE_TOKEN_URL=$url/oauth/google/token"
    # Development stand-ins for the support channels of the contact options.
    echo "CONTACT_TELEGRAM_HANDLE=corvella_support_bot"
    echo "CONTACT_MESSENGER_URL=https://m.me/corvella.app"
    echo "CONTACT_FACEBOOK_URL=https://www.facebook.com/corvella.app"
    echo "SUPPORT_EMAIL=support@corvella.app"
} >"$env_dir/.env.dev"
CORVELLA_ENV_DIR="$env_dir" "$here/scripts/with-keyring.sh" "$build_dir/host/corvella" "$@"
