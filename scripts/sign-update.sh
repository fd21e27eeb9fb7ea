#!/usr/bin/env bash
# Signs a release for Lumaro's updater: writes the feed (feed.json) and its detached signature
# (feed.json.sig) for an archive made by the release recipe (scripts/release.sh) or the package target,
# once its program has answered --version with the given version and build. The private key is yours; it
# never belongs in the repository. See docs/updates.md.
#
#   scripts/sign-update.sh --key KEY.pem --archive Lumaro-1.2.0-Linux.tar.gz --version 1.2.0 --build 12 \
#       --url https://example.com/Lumaro-1.2.0-Linux.tar.gz [--notes NOTES.txt] [--minimum-build N] [--out DIR]
set -euo pipefail
source "$(dirname "$0")/update-key.bash"

usage() {
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

key= archive= version= build= url= notes= minimum_build=0 out=.
while [[ $# -gt 0 ]]; do
    [[ $# -ge 2 ]] || usage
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
    shift 2
done
[[ -n $key && -n $archive && -n $version && -n $build && -n $url ]] || usage
refuse() {
    echo "$*" >&2
    exit 2
}
# Each value as the program reads the feed: the numbers are written into it as JSON numbers, so as plain
# whole numbers (a build has at most 15 digits); the address must be one the program's strict URL reading
# takes, kept here to plain ASCII with a host of letters, digits and hyphens.
[[ $version =~ ^[0-9]{1,9}(\.[0-9]{1,9}){0,3}$ ]] || refuse "version must be dotted numbers: $version"
[[ $build =~ ^[1-9][0-9]{0,14}$ ]] || refuse "build must be a whole number from 1, at most 15 digits: $build"
[[ $minimum_build =~ ^(0|[1-9][0-9]{0,14})$ ]] ||
    refuse "minimum build must be a whole number without leading zeros, at most 15 digits: $minimum_build"
((minimum_build < build)) ||
    refuse "minimum build $minimum_build is not below the build $build: no installed copy could install it"
label='[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?'
# What may follow the host (path, query and fragment): RFC 3986's unreserved characters, sub-delimiters,
# ':', '@', '/', '?', '#' and percent-encoded bytes.
rest="([A-Za-z0-9._~!\$&'()*+,;=:@/?#-]|%[0-9A-Fa-f]{2})*"
if [[ ! $url =~ ^https://$label(\.$label)*(:[0-9]{1,5})?(/$rest)?$ && ! $url =~ ^file:///$rest$ ]]; then
    refuse "the archive address must be https://HOST/PATH (or file:///PATH beside a file:// feed) in plain" \
        "ASCII, other characters (spaces too) percent-encoded, as installed copies accept no other: $url"
fi
[[ ! $url =~ ^https://[^/:]*:([0-9]+) ]] || ((10#${BASH_REMATCH[1]} <= 65535)) ||
    refuse "the archive address has a port beyond 65535: $url"
public_key=$(update_public_key "$key") || exit 2

# The text on stdin as a JSON string, held to the rules the program reads the release notes by, which
# refuses a feed that breaks them: UTF-8 text without control or format characters (line breaks and tabs
# aside; carriage returns are dropped, and trailing line breaks as $(...) drops them), and, when a limit is
# given, no more UTF-16 units than it. Characters outside the Basic Multilingual Plane count twice and are
# not judged, as the program sees them as halves of a pair. Says what is wrong and fails otherwise.
#   json_string WHAT [LIMIT] <TEXT
json_string() {
    perl -e '
        my ($what, $limit) = @ARGV;
        local $/;
        my $text = <STDIN> // "";
        $text =~ s/\r//g;
        $text =~ s/\n+\z//;
        utf8::decode($text) or die "$what: not UTF-8 text\n";
        my $units = 0;
        for my $character (split //, $text) {
            my $code = ord $character;
            die "$what: not UTF-8 text\n" if $code > 0x10FFFF || ($code >= 0xD800 && $code <= 0xDFFF);
            die sprintf("%s: the control or format character U+%04X is not allowed\n", $what, $code)
                if $code <= 0xFFFF && $character =~ /[\p{Cc}\p{Cf}]/ && $character !~ /[\n\t]/;
            $units += $code > 0xFFFF ? 2 : 1;
        }
        die "$what: $units characters, more than the $limit allowed\n" if defined $limit && $units > $limit;
        $text =~ s/([\\"])/\\$1/g;
        $text =~ s/\n/\\n/g;
        $text =~ s/\t/\\t/g;
        utf8::encode($text);
        print "\"$text\"";
    ' "$@"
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

release_notes='""'
# The program's own limit on the release notes' length.
[[ -z $notes ]] || release_notes=$(json_string "the release notes in $notes" 20000 <"$notes")
archive_url=$(printf '%s' "$url" | json_string "the archive address")
length=$(stat -c %s "$archive")
sha256=$(sha256sum "$archive" | cut -d' ' -f1)
archive_signature=$(sign "$archive")

# Made beside the published pair and moved over it only once both are complete, so a failure on the way
# leaves the pair as it was.
mkdir -p "$out"
staging=$(mktemp -d "$out/.feed.XXXXXX")
trap 'rm -rf "$unpacked" "$staging"' EXIT
cat >"$staging/feed.json" <<FEED
{
  "version": "$version",
  "build": $build,
  "minimumBuild": $minimum_build,
  "releaseNotes": $release_notes,
  "archive": {
    "url": $archive_url,
    "length": $length,
    "sha256": "$sha256",
    "signature": "$archive_signature"
  }
}
FEED
sign "$staging/feed.json" >"$staging/feed.json.sig"
mv -f "$staging/feed.json" "$out/feed.json"
mv -f "$staging/feed.json.sig" "$out/feed.json.sig"
echo "Wrote $out/feed.json and $out/feed.json.sig; publish both beside each other."
echo "The matching LUMARO_UPDATE_PUBLIC_KEY is: $public_key"
