#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the application need.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config git
    qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
    qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-dialogs
    qml6-module-qtquick-layouts qml6-module-qtquick-templates qml6-module-qtquick-window
    qml6-module-qtquick-shapes qml6-module-qtqml-workerscript qml6-module-qtcharts
    qml6-module-qttest qml6-module-qtmultimedia qml6-module-qtqml-models qml6-module-qt-labs-folderlistmodel
    qt6-charts-dev qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
    qt6-multimedia-dev qt6-wayland libqt6svg6 libqt6dbus6 libqt6sql6-sqlite
    libgl-dev libxkbcommon-dev libxcb1-dev
    libsqlite3-dev sqlite3 nlohmann-json3-dev libyaml-cpp-dev libssl-dev libcpp-httplib-dev
    qcoro-qt6-dev libgtest-dev libgmock-dev libbenchmark-dev libicu-dev
    clang libclang-rt-14-dev
    dbus xvfb xauth fonts-noto-cjk curl
    gnome-keyring qtkeychain-qt6-dev
    python3-lunardate python3-ephem
    remind
    xdotool  # the end-to-end runs press keys and click in the real window under Xvfb
    imagemagick  # tools/readme-pictures grabs the screen and compares the grabs
    lld  # links the test programs in a third of GNU ld's time (the build falls back to gold without it)
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# Refresh the package lists when they are missing or older than a day.
if [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*Packages*' -mmin -1440 2>/dev/null | head -1)" ]; then
    $SUDO apt-get update -q
fi
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
