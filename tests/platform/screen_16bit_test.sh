#!/usr/bin/env bash
# Runs screen_16bit_check.exe on a display of its own with 16 bits per pixel.
#   screen_16bit_test.sh <wine loader> <screen_16bit_check.exe>
set -euo pipefail
wine=${1:-}
if [ -z "$wine" ] || [ -z "${2:-}" ]; then
  echo "needs Wine and the check program: run it through ctest --preset mingw" >&2
  exit 1
fi
check_exe=$(realpath "$2")
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

source "$root/scripts/xvfb.sh"
display_start 16
trap display_stop EXIT
DISPLAY=$xvfb_display "$wine" "$check_exe"
