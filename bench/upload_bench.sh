#!/usr/bin/env bash
# Runs bench/upload_bench.cpp against servers that are not the bottleneck:
# nginx (with its echo module, which reads every request body) for the HTTP
# upload and vsftpd (anonymous uploads) for the FTP upload, both on free
# loopback ports with throwaway configurations. Run by hand, as root (vsftpd
# needs it), after building:
#
#   bench/upload_bench.sh [BUILD_DIR] [SIZE] [ROUNDS]      (defaults: build 1G 3)
#
# The file, the servers' folders and logs live in a temporary folder (in
# /dev/shm when there is room, so that the disk is not what is measured)
# that is removed at the end.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
SIZE="${2:-1G}"
ROUNDS="${3:-3}"
BENCH="$BUILD/bench/upload_bench"
PY=/usr/bin/python3

for tool in "$BENCH" /usr/sbin/nginx /usr/sbin/vsftpd /usr/bin/curl "$PY"; do
  [ -x "$tool" ] || { echo "missing $tool (build first; scripts/deps.sh installs the servers)" >&2; exit 2; }
done
ECHO_MODULE=/usr/lib/nginx/modules/ngx_http_echo_module.so
[ -f "$ECHO_MODULE" ] || { echo "missing $ECHO_MODULE (package libnginx-mod-http-echo)" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "run as root: vsftpd needs it" >&2; exit 2; }

BASE=/tmp
if [ -d /dev/shm ] && [ "$(df --output=avail -k /dev/shm | tail -1)" -gt $((4 * 1024 * 1024)) ]; then BASE=/dev/shm; fi
WORK="$(mktemp -d "$BASE/ql-upload-bench.XXXXXX")"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

free_port() { "$PY" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
wait_port() {
  for _ in $(seq 100); do
    "$PY" -c "import socket; socket.create_connection(('127.0.0.1', $1), 1)" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "nothing listens on port $1" >&2
  return 1
}

echo "Writing a $SIZE file of random bytes to $WORK"
head -c "$SIZE" /dev/urandom > "$WORK/upload.pdf"

# nginx: reads each body to the end (into a temporary file it deletes) and
# answers 200; the access log shows the bytes received.
HTTP_PORT="$(free_port)"
mkdir -p "$WORK/nginx/body" "$WORK/nginx/tmp"
cat > "$WORK/nginx/nginx.conf" <<CONF
load_module $ECHO_MODULE;
daemon off;
master_process off;
user root;
worker_processes 1;
error_log $WORK/nginx/error.log;
pid $WORK/nginx/nginx.pid;
events { worker_connections 64; }
http {
  log_format bench '\$request_method \$status request_length=\$request_length';
  access_log $WORK/nginx/access.log bench;
  client_body_temp_path $WORK/nginx/body;
  proxy_temp_path $WORK/nginx/tmp;
  fastcgi_temp_path $WORK/nginx/tmp;
  uwsgi_temp_path $WORK/nginx/tmp;
  scgi_temp_path $WORK/nginx/tmp;
  server {
    listen 127.0.0.1:$HTTP_PORT;
    location / {
      client_max_body_size 0;
      client_body_in_file_only clean;
      echo_read_request_body;
      echo ok;
    }
  }
}
CONF
/usr/sbin/nginx -p "$WORK/nginx" -c "$WORK/nginx/nginx.conf" &
pids+=($!)

# vsftpd: anonymous uploads into upload/ below a root it may not write.
FTP_PORT="$(free_port)"
mkdir -p "$WORK/ftp/root/upload" "$WORK/ftp/empty"
chmod 755 "$WORK" "$WORK/ftp" "$WORK/ftp/root"
chown ftp: "$WORK/ftp/root/upload"
cat > "$WORK/ftp/vsftpd.conf" <<CONF
listen=YES
listen_ipv6=NO
listen_address=127.0.0.1
listen_port=$FTP_PORT
background=NO
anonymous_enable=YES
no_anon_password=YES
anon_root=$WORK/ftp/root
anon_upload_enable=YES
anon_other_write_enable=YES
write_enable=YES
anon_umask=022
local_enable=NO
pasv_enable=YES
secure_chroot_dir=$WORK/ftp/empty
seccomp_sandbox=NO
xferlog_enable=NO
ssl_enable=NO
CONF
/usr/sbin/vsftpd "$WORK/ftp/vsftpd.conf" &
pids+=($!)

wait_port "$HTTP_PORT"
wait_port "$FTP_PORT"

status=0
"$BENCH" --file "$WORK/upload.pdf" --rounds "$ROUNDS" \
  --http "http://127.0.0.1:$HTTP_PORT" \
  --ftp "ftp://127.0.0.1:$FTP_PORT/upload/" --ftp-dir "$WORK/ftp/root/upload" || status=$?
echo "nginx received (method, status, bytes):"
sed 's/^/  /' "$WORK/nginx/access.log"
exit $status
