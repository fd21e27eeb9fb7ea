#!/usr/bin/env bash
# Runs clang-tidy (the repository's .clang-tidy) over the program's sources as compiled in a build directory
# (default build-asan). In a unity build it checks the batches, so the Qt headers are parsed once per batch
# rather than once per source.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
clang_tidy=$(command -v clang-tidy-14 || command -v clang-tidy)

# clang-tidy reads GCC's precompiled headers as corrupt, so it gets the commands without them.
mkdir -p "$build/tidy"
mapfile -t sources < <(python3 - "$build" "$PWD/src" <<'PY'
import json, re, sys
build, src = sys.argv[1], sys.argv[2]
commands = json.load(open(f"{build}/compile_commands.json"))
chosen = []
for entry in commands:
    file = entry["file"]
    if re.search(r"/lumaro_core\.dir/Unity/unity_\d+_cxx\.cxx$", file) or (
            file.startswith(src + "/") and file.endswith(".cpp")):
        entry["command"] = re.sub(r" -Winvalid-pch| -include \S*cmake_pch\.hxx", "", entry["command"])
        chosen.append(entry)
json.dump(chosen, open(f"{build}/tidy/compile_commands.json", "w"), indent=1)
print("\n".join(entry["file"] for entry in chosen))
PY
)
[[ ${#sources[@]} -gt 0 ]] || { echo "No sources to check in $build"; exit 1; }

# Including sources is how a unity batch works, not a fault in them.
printf '%s\n' "${sources[@]}" \
    | xargs -P "$(nproc)" -n 1 "$clang_tidy" -p "$build/tidy" --config-file=.clang-tidy --quiet \
        --checks=-bugprone-suspicious-include 2>/dev/null \
    || { echo "clang-tidy found problems (above)"; exit 1; }
echo "clang-tidy: ${#sources[@]} translation unit(s) clean"
