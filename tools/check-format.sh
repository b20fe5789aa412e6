#!/usr/bin/env bash
# Checks that every C++ file of the project follows .clang-format (Debian's clang-format).
#   tools/check-format.sh          lists the files that are off and exits non-zero
#   tools/check-format.sh --fix    formats them in place
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is missing (tools/debian-packages.txt)"; exit 2; }
mapfile -t fichiers < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench fuzz -name '*.cpp' -o -name '*.h')
if [[ "${1:-}" == --fix ]]; then
  clang-format -i "${fichiers[@]}"
  exit 0
fi
hors=()
for f in "${fichiers[@]}"; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || hors+=("$f")
done
if ((${#hors[@]})); then
  printf 'Not formatted (run tools/check-format.sh --fix):\n'; printf '  %s\n' "${hors[@]}"
  exit 1
fi
echo "Format: ${#fichiers[@]} files follow .clang-format"
