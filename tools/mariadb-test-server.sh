#!/usr/bin/env bash
# Starts a private MariaDB server for the tests: its own data folder, socket and 127.0.0.1 port.
#   source tools/mariadb-test-server.sh && mrt_mariadb_start   (exports MAROVINTA_TEST_MYSQL_*)
#   mrt_mariadb_stop
MRT_MARIADB_DIR=""
MRT_MARIADB_PID=""

mrt_mariadb_free_port() {
  python3 - <<'PY'
import socket
s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()
PY
}

mrt_mariadb_start() {
  local mysqld
  mysqld=$(command -v mariadbd || command -v mysqld || echo /usr/sbin/mariadbd)
  MRT_MARIADB_DIR=$(mktemp -d /tmp/marovinta-mariadb.XXXXXX)
  local port; port=$(mrt_mariadb_free_port)
  local user_opt=()
  [[ $(id -u) -eq 0 ]] && user_opt=(--user=root)
  mariadb-install-db --no-defaults "${user_opt[@]}" --datadir="$MRT_MARIADB_DIR/data" \
    --auth-root-authentication-method=socket --skip-test-db >"$MRT_MARIADB_DIR/install.log" 2>&1 || {
      cat "$MRT_MARIADB_DIR/install.log"; return 1; }
  "$mysqld" --no-defaults "${user_opt[@]}" --datadir="$MRT_MARIADB_DIR/data" \
    --socket="$MRT_MARIADB_DIR/mysql.sock" --port="$port" --bind-address=127.0.0.1 \
    --pid-file="$MRT_MARIADB_DIR/mysqld.pid" --log-error="$MRT_MARIADB_DIR/error.log" \
    --skip-name-resolve --innodb-buffer-pool-size=64M >/dev/null 2>&1 &
  MRT_MARIADB_PID=$!
  local i
  # A loaded machine may take long to start it: wait as long as it runs, up to the limit of one test (300 s).
  for i in $(seq 1 1500); do
    mariadb-admin --no-defaults --socket="$MRT_MARIADB_DIR/mysql.sock" -uroot ping >/dev/null 2>&1 && break
    kill -0 "$MRT_MARIADB_PID" 2>/dev/null || break
    sleep 0.2
  done
  if ! mariadb-admin --no-defaults --socket="$MRT_MARIADB_DIR/mysql.sock" -uroot ping >/dev/null 2>&1; then
    echo "MariaDB did not start:"; cat "$MRT_MARIADB_DIR/error.log"; return 1
  fi
  local password; password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
  mariadb --no-defaults --socket="$MRT_MARIADB_DIR/mysql.sock" -uroot <<SQL
CREATE USER 'marovinta'@'127.0.0.1' IDENTIFIED BY '$password';
CREATE USER 'marovinta'@'localhost' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON *.* TO 'marovinta'@'127.0.0.1' WITH GRANT OPTION;
GRANT ALL PRIVILEGES ON *.* TO 'marovinta'@'localhost' WITH GRANT OPTION;
FLUSH PRIVILEGES;
SQL
  export MAROVINTA_TEST_MYSQL_HOST=127.0.0.1
  export MAROVINTA_TEST_MYSQL_PORT=$port
  export MAROVINTA_TEST_MYSQL_SOCKET="$MRT_MARIADB_DIR/mysql.sock"
  export MAROVINTA_TEST_MYSQL_USER=marovinta
  export MAROVINTA_TEST_MYSQL_PASSWORD=$password
  echo "MariaDB test server on 127.0.0.1:$port"
}

mrt_mariadb_stop() {
  if [[ -n "$MRT_MARIADB_PID" ]]; then
    kill "$MRT_MARIADB_PID" 2>/dev/null || true
    wait "$MRT_MARIADB_PID" 2>/dev/null || true
    MRT_MARIADB_PID=""
  fi
  [[ -n "$MRT_MARIADB_DIR" ]] && rm -rf "$MRT_MARIADB_DIR"
  MRT_MARIADB_DIR=""
}
