#!/usr/bin/env bash
# Installs what the build and the tests need, once: Debian packages (one
# apt-get update, then apt-get install) and the npm packages from the
# committed lock file. Safe to run again: it does nothing when all is there.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  # toolchain
  cmake ninja-build g++ binutils pkg-config make
  # native libraries
  nlohmann-json3-dev libcurl4-openssl-dev libssl-dev libzip-dev zlib1g-dev libbrotli-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev libnotify-dev libayatana-appindicator3-dev
  # native tests
  libgtest-dev libgmock-dev libcpp-httplib-dev
  # real-window and browser tests, screenshots
  xvfb xauth webkit2gtk-driver chromium imagemagick
  # desktop-notification and tray tests: a private session bus with a
  # recording notification service or a stand-in StatusNotifierWatcher
  dbus-daemon python3-gi
  # benchmarks and fixtures
  unzip zip libarchive-tools nginx-light curl brotli python3 time
  # the Debian package (dependencies found by dpkg-shlibdeps)
  dpkg-dev file
)

# One dpkg-query for the whole list (a call per package costs seconds).
declare -A installed=()
while read -r name status; do
  [ "$status" = "install ok installed" ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null || true)
missing=()
for p in "${PACKAGES[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done

if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Node.js: the machine's own. The oldest the locked packages accept is
# package.json's "engines"; Debian 12's own nodejs (18.x) is older, so it is
# not installed from here: stop with a clear line instead of npm's warnings
# and a failing build.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  echo "setup: Node.js 20.19 or newer with npm is needed (Debian 12's nodejs package is 18.x); install it first (see README)" >&2
  exit 1
fi
if ! node -e '
  const m = />=\s*(\d+)\.(\d+)/.exec(require("./package.json").engines.node);
  const [a, b] = process.versions.node.split(".").map(Number);
  process.exit(a > +m[1] || (a === +m[1] && b >= +m[2]) ? 0 : 1);'; then
  echo "setup: Node.js $(node -v) is too old; this project needs $(node -p 'require("./package.json").engines.node') (see README)" >&2
  exit 1
fi

# npm packages, only when the lock file changed since the last install.
if [ -f package-lock.json ]; then
  stamp=node_modules/.corvanta-lock.sha256
  want=$(sha256sum package-lock.json | cut -d' ' -f1)
  if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$want" ]; then
    echo "setup: npm ci"
    npm ci --no-audit --no-fund
    echo "$want" > "$stamp"
  fi
fi
