#!/usr/bin/env bash
# Makes the Ed25519 key pair that signs Lumaro's updates (docs/updates.md) and prints the public key that a
# release build is configured with. The private key is written readable by you alone, never over an
# existing key (a lost or replaced key leaves installed copies unable to trust another update), and never
# inside the source tree, where build folders live.
#
#   scripts/make-update-key.sh KEY.pem
set -euo pipefail
source_tree=$(cd "$(dirname "$0")/.." && pwd -P)
source "$source_tree/scripts/update-key.bash"

if [[ $# -ne 1 || $1 == -* ]]; then
    sed -n '7p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
fi
key=$1
if [[ $(realpath -m "$key") == "$source_tree"/* ]]; then
    echo "$key is inside the source tree ($source_tree); keep the private key somewhere else." >&2
    exit 1
fi
if [[ -e $key || -L $key ]]; then
    public_key=$(update_public_key "$key") || { echo "$key exists and was left as it is." >&2; exit 1; }
    echo "$key exists and was left as it is. Its public key is: $public_key" >&2
    exit 1
fi

mkdir -p "$(dirname "$key")"
(umask 077 && openssl genpkey -algorithm ed25519 -out "$key")
echo "Wrote the private key $key: keep it safe and out of any repository."
echo "Configure release builds with:"
echo "  -DLUMARO_UPDATE_PUBLIC_KEY=$(update_public_key "$key")"
