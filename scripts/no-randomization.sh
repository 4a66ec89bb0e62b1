# Sourced first by scripts/test, scripts/run, bench/time_to_picture.sh and
# scripts/test_environment.sh (through which ctest starts every test): starts the script again
# without address randomization, a setting that every process it starts inherits, Wine's included.
#
# Debian's Wine comes without its preloader, the part that keeps the low two gigabytes free for
# Windows before anything else is mapped. Its loader sits at 0x7d000000, and a recent kernel starts a
# 64-bit program's heap anywhere in the gigabyte after it (older ones kept it within 32 MB): about
# one start in a few thousand the heap covers 0x7ffe0000, where Wine must put the shared user data,
# and the program ends with code 1 before its main ("failed to map the shared user data", on Wine's
# err channel). Without randomization the heap starts right after the loader, 48 MB below that page.
if ! (($(printf '%d' "0x$(cat /proc/self/personality)") & 0x0040000)); then
  if setarch "$(uname -m)" -R true 2>/dev/null; then
    exec setarch "$(uname -m)" -R bash "$(realpath "$0")" "$@"
  fi
  echo "$(basename "$0"): cannot turn address randomization off (setarch -R);" \
    "a Wine program may now and then end before its main" >&2
fi
