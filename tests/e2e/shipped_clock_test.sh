#!/bin/bash
# The shipped program can never write stage_times.txt: it carries no trace of the recording stage
# clock (platform/win32/stage_clock_recording.cpp), whose file name the tool's benchmark build
# holds. That the name is found in the benchmark build shows that the search would find it.
# Usage: shipped_clock_test.sh <glyphsheet.exe> <glyphsheet_bench.exe>
set -u
shipped=$1
bench=$2
figures_file=stage_times.txt

carries_name() {
    LC_ALL=C grep -q -a -F "$figures_file" "$1"
}

if ! carries_name "$bench"; then
    echo "$bench holds no '$figures_file': the recording clock writes another file, so this check finds nothing"
    exit 1
fi
if carries_name "$shipped"; then
    echo "$shipped holds '$figures_file': it links the recording stage clock"
    exit 1
fi
echo "$shipped holds no '$figures_file'; $bench does"
