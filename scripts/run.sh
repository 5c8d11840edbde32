#!/usr/bin/env bash
# The product's main job: builds the plug-in, the headless host and the test
# Quillon server, starts the server on a copy of the sample data, and runs the
# qlhost session samples/session.qlh against it: log in through the
# Preferences dialog, download the projects, change a status, create a
# project, download again and send a PDF, then send a new document through the
# send dialog to the server and to a folder, open it again (its placed picture
# is relinked to the folder the server names and the status change is
# proposed), work in its layout (clicks, typing, a drag, a break, the mouse
# wheel) and close it (its activity record, made from that input, goes into
# its metadata), work the panel's buttons, the group overview extension panel
# (its address, the popup it asks for) and the actions, upload to a project
# group through the new-project dialog, generate the diagnostic log, reopen
# the document from the popup of sent documents, and list what arrived.
#
# The build is the product's alone (no tests or benchmarks), in build-run/
# (QL_BUILD_DIR), without warnings as errors: a user's compiler must never
# stop it over a new warning (scripts/test.sh and CI keep them errors, in
# their own build folders). QL_JOBS sets the parallel jobs (default: all
# cores). While it builds it prints a progress line at least every
# QL_PROGRESS_SECONDS (10) seconds; the whole build output is kept in
# BUILD_DIR/run-build.log, and its end is shown when the build fails.
#
# The functions below are also read by tests (tests/setup): sourcing this
# file defines them and runs nothing.
set -euo pipefail
QL_RUN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The targets the main job needs: the host program, the test server, the
# plug-in the host loads and the extension-library stand-in it opens.
main_job_targets() {
  echo qlhost qlserver quillonui plugplug
}

# Reads a build's output on standard input and prints, at most every
# INTERVAL seconds and at least every INTERVAL seconds while it runs, one
# line with the build's latest [N/TOTAL] step and the time taken so far.
# INTERVAL 0 prints a line for every step (for tests). Every line read is
# appended to LOG. The lines begin with QL_PROGRESS_NAME (run.sh), the
# name of the script that builds.
#   build_progress LOG [INTERVAL]
build_progress() {
  local log="$1" interval="${2:-10}"
  local start=$SECONDS last=$SECONDS step="" line="" partial="" status
  : >"$log"
  while :; do
    status=0
    IFS= read -r -t 1 line || status=$?
    if [ "$status" -gt 128 ]; then
      partial+="$line"  # no whole line within the second
    elif [ "$status" -ne 0 ] && [ -z "$partial$line" ]; then
      break  # the end of the output
    else
      line="$partial$line"
      partial=""
      printf '%s\n' "$line" >>"$log"
      if [[ "$line" =~ ^\[([0-9]+/[0-9]+)\] ]]; then
        step="${BASH_REMATCH[1]}"
        [ "$interval" -gt 0 ] || echo "${QL_PROGRESS_NAME:-run.sh}: building, step $step"
      fi
    fi
    if [ "$interval" -gt 0 ] && [ $((SECONDS - last)) -ge "$interval" ]; then
      last=$SECONDS
      echo "${QL_PROGRESS_NAME:-run.sh}: building, step ${step:-0/?} after $(((SECONDS - start) / 60))m$(((SECONDS - start) % 60))s"
    fi
    [ "$status" -eq 0 ] || [ "$status" -gt 128 ] || break  # a last line without its line end
  done
}

# Configures BUILD_DIR (without warnings as errors, without tests and
# benchmarks) and builds the main job's targets with progress lines.
#   build_main_job BUILD_DIR
build_main_job() {
  local build="$1" jobs="${QL_JOBS:-$(nproc)}"
  mkdir -p "$build"
  echo "run.sh: configuring $build"
  if ! cmake -S "$QL_RUN_ROOT" -B "$build" -G Ninja -DQL_WERROR=OFF -DQL_BUILD_TESTS=OFF \
      -DQL_BUILD_BENCHMARKS=OFF >"$build/run-configure.log" 2>&1; then
    tail -n 40 "$build/run-configure.log" >&2
    echo "run.sh: configuring failed; the whole output is in $build/run-configure.log" >&2
    return 1
  fi
  echo "run.sh: building $(main_job_targets) with $jobs parallel jobs (QL_JOBS);" \
    "the first build takes a while (see README.md)"
  # shellcheck disable=SC2046
  if ! cmake --build "$build" -j "$jobs" --target $(main_job_targets) 2>&1 \
      | build_progress "$build/run-build.log" "${QL_PROGRESS_SECONDS:-10}"; then
    tail -n 40 "$build/run-build.log" >&2
    echo "run.sh: the build failed; the whole output is in $build/run-build.log" >&2
    return 1
  fi
  echo "run.sh: built"
}

main() {
  local build="${QL_BUILD_DIR:-$QL_RUN_ROOT/build-run}"
  echo "run.sh: checking the Debian packages the build needs"
  "$QL_RUN_ROOT/scripts/deps.sh"
  build_main_job "$build"
  "$QL_RUN_ROOT/scripts/run_session.sh" "$build"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  main "$@"
fi
