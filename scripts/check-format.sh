#!/usr/bin/env bash
# Checks that C++ files are formatted with the repository's .clang-format. Checks the files changed since the
# merge-base with a base ref (LUMARO_BASE_REF, else origin/main, else main) when that differs from HEAD, plus
# uncommitted and new files; otherwise, as on a fresh clone of main, every tracked file.
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=$(command -v clang-format-14 || command -v clang-format)

base=${LUMARO_BASE_REF:-}
if [[ -z $base ]]; then
    base=main
    git rev-parse -q --verify origin/main >/dev/null && base=origin/main
fi
files=()
if merge_base=$(git merge-base HEAD "$base" 2>/dev/null) && [[ $merge_base != "$(git rev-parse HEAD)" ]]; then
    mapfile -t files < <({
        git diff --name-only --diff-filter=d "$merge_base" --
        git ls-files --others --exclude-standard
    } | grep -E '\.(cpp|h)$' | sort -u)
    scope="changed since $(git rev-parse --short "$merge_base") ($base)"
else
    mapfile -t files < <({
        git ls-files
        git ls-files --others --exclude-standard
    } | grep -E '\.(cpp|h)$' | sort -u)
    scope="all"
fi

# clang-format names each unformatted file in its warnings; files go to it in batches, one per core.
status=0
report=$(for file in "${files[@]}"; do [[ -f $file ]] && printf '%s\0' "$file"; done |
    xargs -0 -r -n 16 -P "$(nproc)" "$clang_format" --dry-run --Werror 2>&1) || status=$?
mapfile -t unformatted < <(
    sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$report" | sort -u
)
if [[ $status -ne 0 && ${#unformatted[@]} -eq 0 ]]; then
    echo "$report"
    echo "clang-format failed"
    exit 1
fi

if [[ ${#unformatted[@]} -gt 0 ]]; then
    for file in "${unformatted[@]}"; do
        echo "$file is not formatted (run: clang-format -i $file)"
    done
    exit 1
fi
echo "Formatting: ${#files[@]} file(s) checked ($scope), all formatted"
