#!/usr/bin/env bash
# Follows docs/updates.md as the person who ships Lumaro and the person who installs it do, with a throwaway
# key and a file:// feed: makes the key; builds a first release with the release recipe and checks that it
# packed only what is shipped; installs its archive into a home of its own as the docs say; signs and
# publishes it; checks that the recipe refuses a build number the feed already offers; then builds, signs
# and publishes a second release. The installed first release and the published second one stay in WORK for
# the desktop test in which the installed copy updates itself (ReleaseUpdateDesktopTest, which reads WORK
# from LUMARO_RELEASE_CHECK).
#
#   scripts/check-release.sh WORK [BUILD_DIR]
#
# BUILD_DIR (WORK/build unless named) may be a folder built without the tests, such as scripts/run.sh's:
# a release then compiles again only the few files that read the version, the feed and the key.
set -euo pipefail
cd "$(dirname "$0")/.."

[[ $# -ge 1 && $# -le 2 ]] || {
    sed -n '10p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}
mkdir -p "$1"
work=$(cd "$1" && pwd -P)
build_dir=${2:-$work/build}
fail() {
    echo "release check: $*" >&2
    exit 1
}

# A folder whose name needs quoting and escaping in a desktop entry's Exec line.
home=$work/home
apps="$home/Apps \$HOME \"quoted\" it's"
public=$work/public
feed_url=file://$public/feed.json
key=$work/keys/update-key.pem
rm -rf "$home" "$public" "$work/keys"
mkdir -p "$apps" "$public"

if scripts/make-update-key.sh "$PWD/build-release-check.pem" 2>/dev/null || [[ -e build-release-check.pem ]]; then
    rm -f build-release-check.pem
    fail "the key script made a key inside the source tree"
fi
public_key=$(scripts/make-update-key.sh "$key" | sed -n 's/^ *-DLUMARO_UPDATE_PUBLIC_KEY=//p')
[[ -n $public_key ]] || fail "the key script printed no public key"

release() {
    scripts/release.sh --version "$1" --build "$2" --feed-url "$feed_url" --public-key "$public_key" \
        --build-dir "$build_dir"
}
publish() {
    local archive=$build_dir/Lumaro-$1-Linux.tar.gz
    scripts/sign-update.sh --key "$key" --archive "$archive" --version "$1" --build "$2" \
        --url "file://$public/${archive##*/}" --out "$public" >/dev/null
    cp "$archive" "$public/"
}

release 1.0.0 10
archive=$build_dir/Lumaro-1.0.0-Linux.tar.gz
shipped=$(printf '%s\n' Lumaro/.lumaro-installation Lumaro/bin/ Lumaro/bin/lumaro Lumaro/install.sh \
    Lumaro/share/ Lumaro/share/applications/ Lumaro/share/applications/com.velderan.lumaro.desktop \
    Lumaro/share/icons/ Lumaro/share/icons/hicolor/ Lumaro/share/icons/hicolor/scalable/ \
    Lumaro/share/icons/hicolor/scalable/apps/ Lumaro/share/icons/hicolor/scalable/apps/com.velderan.lumaro.svg)
packed=$(tar -tzf "$archive" | sort)
[[ $packed == "$shipped" ]] || fail "the archive holds:"$'\n'"$packed"$'\n'"expected:"$'\n'"$shipped"
for built in tests bench; do
    [[ ! -e $build_dir/$built ]] || fail "the release build built $built/"
done

# Installed as docs/updates.md says, by a user whose home has no XDG variables set.
tar -xzf "$archive" -C "$apps"
installed=$(env -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME="$home" "$apps/Lumaro/install.sh")
grep -qF "It updates itself by replacing this folder." <<<"$installed" || fail "install.sh said: $installed"
entry=$home/.local/share/applications/com.velderan.lumaro.desktop
exec_line="Exec=\"$home/Apps \\\\\$HOME \\\\\"quoted\\\\\" it's/Lumaro/bin/lumaro\""
grep -qxF "$exec_line" "$entry" || fail "the installed entry does not start the unpacked program: $(grep Exec= "$entry")"
[[ $(grep -v '^Exec=' "$entry") == "$(grep -v '^Exec=' "$apps/Lumaro/share/applications/${entry##*/}")" ]] ||
    fail "the installed entry differs from the archive's in more than its Exec line"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "desktop-file-validate finds fault with the installed entry"
fi
[[ -s $home/.local/share/icons/hicolor/scalable/apps/com.velderan.lumaro.svg ]] || fail "install.sh copied no icon"
[[ $("$apps/Lumaro/bin/lumaro" --version) == "Lumaro 1.0.0 (10)" ]] || fail "the installed program is not 1.0.0 (10)"
# install.sh names every package that holds a library the program links (the C and C++ runtimes are always
# there). ldd names a library by its path, and the dynamic loader, which a program that uses another library's
# thread-local variables links too, by its path alone.
owner() {
    local path
    for path in "$1" "$(realpath "$1")"; do
        dpkg-query -S "$path" 2>/dev/null | sed -n '1s/:.*//p' | grep . && return
    done
    true
}
named=$(sed -n '/^runtime_packages=(/,/)/p' "$apps/Lumaro/install.sh" | sed 's/^runtime_packages=//' |
    tr -d '()' | tr ' ' '\n' | sed -n '/^[a-z0-9]/p')
libraries=$(ldd "$apps/Lumaro/bin/lumaro")
for library in $(readelf -d "$apps/Lumaro/bin/lumaro" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    package=$(owner "$(awk -v name="$library" '$1 == name { print $3; exit }
        substr($1, length($1) - length(name)) == "/" name { print $1; exit }' <<<"$libraries")")
    case $package in
    libc6 | libgcc-s1 | libstdc++6) ;;
    *) grep -qxF "$package" <<<"$named" || fail "install.sh does not name ${package:-the package} that holds $library" ;;
    esac
done
publish 1.0.0 10

# A release the feed would hide is refused before anything is built.
if release 1.0.1 10 >"$work/refused.log" 2>&1; then
    fail "the recipe made a release with the build number the feed already offers"
fi
grep -qF "Build 10 is not above build 10" "$work/refused.log" || fail "$(cat "$work/refused.log")"

release 1.1.0 11
publish 1.1.0 11
echo "Release check: key, two releases with only what is shipped, an install whose entry starts it, and a" \
    "refused build number; the update waits in $work"
