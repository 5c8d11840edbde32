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
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${QL_BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/deps.sh"
"$ROOT/scripts/build.sh" "$BUILD" >/dev/null

"$ROOT/scripts/run_session.sh" "$BUILD"
