#!/bin/sh
# Stands in for a Scribus that never starts its script: writes its process id
# to $QL_FAKE_PID_FILE and waits.
echo $$ >"$QL_FAKE_PID_FILE"
exec sleep 600
