#!/usr/bin/env bash
# Signs a release for Lumaro's updater: writes the feed (feed.json) and its detached signature
# (feed.json.sig) for an archive made by the release recipe (scripts/release.sh) or the package target,
# once its program has answered --version with the given version and build. The private key is yours; it
# never belongs in the repository. See docs/updates.md.
#
#   scripts/sign-update.sh --key KEY.pem --archive Lumaro-1.2.0-Linux.tar.gz --version 1.2.0 --build 12 \
#       --url https://example.com/Lumaro-1.2.0-Linux.tar.gz [--notes NOTES.txt] [--minimum-build N] [--out DIR]
set -euo pipefail

usage() {
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

key= archive= version= build= url= notes= minimum_build=0 out=.
while [[ $# -gt 0 ]]; do
    case "$1" in
    --key) key=$2 ;;
    --archive) archive=$2 ;;
    --version) version=$2 ;;
    --build) build=$2 ;;
    --url) url=$2 ;;
    --notes) notes=$2 ;;
    --minimum-build) minimum_build=$2 ;;
    --out) out=$2 ;;
    *) usage ;;
    esac
    shift 2 || usage
done
[[ -n $key && -n $archive && -n $version && -n $build && -n $url ]] || usage
[[ $version =~ ^[0-9]{1,9}(\.[0-9]{1,9}){0,3}$ ]] || { echo "version must be dotted numbers: $version" >&2; exit 2; }
[[ $build =~ ^[1-9][0-9]*$ ]] || { echo "build must be a positive whole number: $build" >&2; exit 2; }
[[ $minimum_build =~ ^[0-9]+$ ]] || { echo "minimum build must be a whole number: $minimum_build" >&2; exit 2; }
[[ $url =~ ^(https|file):// ]] || { echo "the archive address must be https (or file for local tests): $url" >&2; exit 2; }

# A JSON string: backslash, quote and the line breaks escaped; other control characters refused.
json_string() {
    local text=$1 escaped= char i
    for ((i = 0; i < ${#text}; i++)); do
        char=${text:i:1}
        case "$char" in
        '\') escaped+='\\' ;;
        '"') escaped+='\"' ;;
        $'\n') escaped+='\n' ;;
        $'\t') escaped+='\t' ;;
        $'\r') ;;
        [[:cntrl:]]) echo "release notes hold a control character" >&2; exit 2 ;;
        *) escaped+=$char ;;
        esac
    done
    printf '"%s"' "$escaped"
}

# The updater installs an archive only when its one folder carries the installation mark and its program
# answers --version with the feed's version and build: a feed that promises anything else would fail on
# every installed copy, so it is not written.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
tar -xzf "$archive" -C "$unpacked" || { echo "$archive is not a gzip-compressed tar archive" >&2; exit 1; }
tree=("$unpacked"/*)
if [[ ${#tree[@]} -ne 1 || ! -e ${tree[0]}/.lumaro-installation || ! -x ${tree[0]}/bin/lumaro ]]; then
    echo "$archive is not a Lumaro archive: one folder with bin/lumaro and .lumaro-installation" >&2
    exit 1
fi
answer=$("${tree[0]}/bin/lumaro" --version 2>/dev/null) || true
if [[ $answer != "Lumaro $version ($build)" ]]; then
    echo "The archive's program answers \"$answer\" to --version, not \"Lumaro $version ($build)\":" \
        "give the version and build it was made with." >&2
    exit 1
fi

sign() {
    openssl pkeyutl -sign -inkey "$key" -rawin -in "$1" | base64 -w0
}

release_notes=
[[ -z $notes ]] || release_notes=$(cat "$notes")
length=$(stat -c %s "$archive")
sha256=$(sha256sum "$archive" | cut -d' ' -f1)
archive_signature=$(sign "$archive")

mkdir -p "$out"
cat >"$out/feed.json" <<FEED
{
  "version": "$version",
  "build": $build,
  "minimumBuild": $minimum_build,
  "releaseNotes": $(json_string "$release_notes"),
  "archive": {
    "url": $(json_string "$url"),
    "length": $length,
    "sha256": "$sha256",
    "signature": "$archive_signature"
  }
}
FEED
sign "$out/feed.json" >"$out/feed.json.sig"
echo "Wrote $out/feed.json and $out/feed.json.sig; publish both beside each other."
echo "The matching LUMARO_UPDATE_PUBLIC_KEY is: $(openssl pkey -in "$key" -pubout -outform DER | tail -c 32 | base64 -w0)"
