#!/usr/bin/env bash
# The release recipe (docs/updates.md). Builds only what is shipped, without the tests and the benchmark
# harness, with the release's version and build number, update feed and public key; refuses a build that the
# feed's current release would hide (build number not above it, or a lower version); and packs the archive,
# named with its version, into the build folder (build-release/ unless named):
#
#   scripts/release.sh --version 1.2.0 --build 12 --feed-url https://example.com/lumaro/feed.json \
#       --public-key BASE64 [--build-dir DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    sed -n '7,8p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

version= build= feed_url= public_key= build_dir=build-release
while [[ $# -gt 0 ]]; do
    [[ $# -ge 2 ]] || usage
    case "$1" in
    --version) version=$2 ;;
    --build) build=$2 ;;
    --feed-url) feed_url=$2 ;;
    --public-key) public_key=$2 ;;
    --build-dir) build_dir=$2 ;;
    *) usage ;;
    esac
    shift 2
done
[[ -n $version && -n $build && -n $feed_url && -n $public_key ]] || usage

options=(-DLUMARO_VERSION="$version" -DLUMARO_BUILD_NUMBER="$build" -DLUMARO_UPDATE_FEED_URL="$feed_url"
    -DLUMARO_UPDATE_PUBLIC_KEY="$public_key")
# The same checks the configuration and the packing make, before anything is built.
cmake "${options[@]}" -P cmake/UpdateFeedUrl.cmake
cmake "${options[@]}" -P cmake/ReleaseNumbers.cmake

scripts/install-deps.sh build
scripts/build.sh "$build_dir" -DBUILD_TESTING=OFF "${options[@]}"
(cd "$build_dir" && cpack >/dev/null)
archive=$build_dir/Lumaro-$version-Linux.tar.gz
mv -f "$build_dir/Lumaro.tar.gz" "$archive"

echo "Made $archive ($("$build_dir/src/lumaro" --version))."
echo "Sign it and write the feed with:"
echo "  scripts/sign-update.sh --key KEY.pem --archive $archive --version $version --build $build \\"
echo "      --url ${feed_url%/*}/${archive##*/} --notes NOTES.txt --out $build_dir/public"
