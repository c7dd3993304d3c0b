#!/usr/bin/env bash
# Makes sure the packages the build needs are present. As root it installs what is missing;
# otherwise it prints the command and stops.
set -euo pipefail

# qt6-translations-l10n: the kit's own dialogs in Dutch. fonts-noto-mono: a monospace family that
# is not fixed pitch to Qt, present on many desktops; the tests run with it installed.
PACKAGES=(cmake g++ ninja-build qt6-base-dev qt6-charts-dev libqt6opengl6-dev libsqlite3-dev
          libgtest-dev poppler-utils fonts-dejavu-core fonts-liberation2 pkg-config
          libcups2-dev libwmf-dev qt6-translations-l10n fonts-noto-mono)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

cmd="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || true
  $cmd
else
  echo "These packages are missing: ${missing[*]}"
  echo "Install them as root with:"
  echo "  sudo $cmd"
  exit 1
fi
