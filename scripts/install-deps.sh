#!/usr/bin/env bash
# Installs what building, running and testing Corvella needs on Debian 12. Safe to run again.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-private-dev qt6-declarative-dev libxkbcommon-dev
    qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtquick qml6-module-qtquick-controls
    qml6-module-qtquick-templates qml6-module-qtquick-layouts
    qml6-module-qtquick-window qml6-module-qtqml-workerscript qml6-module-qttest qml6-module-qtquick-dialogs
    qml6-module-qt-labs-settings qml6-module-qtquick-shapes qml6-module-qtcore qml6-module-qtwebsockets
    qml6-module-qt-labs-platform qml6-module-qt5compat-graphicaleffects qml6-module-qt-labs-qmlmodels
    # Qt Quick's own file dialog, where the desktop offers none (a bare X session), lists folders through it.
    qml6-module-qt-labs-folderlistmodel
    qt6-multimedia-dev qml6-module-qtmultimedia qt6-websockets-dev qt6-httpserver-dev qt6-networkauth-dev
    qtkeychain-qt6-dev libqt6sql6-sqlite qt6-svg-dev libsqlite3-dev qcoro-qt6-dev
    libcmark-gfm-dev libcmark-gfm-extensions-dev libbenchmark-dev
    # qsb, which compiles the UI kit's shaders at build time.
    qt6-shadertools-dev
    ffmpeg xvfb xauth fonts-noto-core poppler-utils unzip ccache lld
    # The stand-in reads the text of photographed pages, in English and Burmese.
    tesseract-ocr tesseract-ocr-eng tesseract-ocr-mya
    # QtKeychain loads libsecret at run time; scripts/with-keyring.sh starts gnome-keyring's daemon in a D-Bus
    # session of its own where no keyring runs.
    libsecret-1-0 gnome-keyring dbus-daemon dbus-bin
    # Passkey registrations are made (in tests) and checked (by the stand-in) with OpenSSL.
    libssl-dev
    # Passkeys are made on security keys over USB.
    libfido2-dev
    # The app lock's passcode is kept as an Argon2id hash.
    libsodium-dev
    # Dates in each locale's own patterns.
    libicu-dev
    # GNOME's per-program notification switch is read through GSettings.
    libglib2.0-dev
    # The desktop's own keyboard shortcuts, which the dictation shortcut must not take, are in these schemas.
    gsettings-desktop-schemas
    # Their key names are read as keysyms.
    libxkbcommon-dev
    # Speech recognition of the stand-in backend, the reference decoder and test speech.
    libpocketsphinx-dev pocketsphinx-en-us pocketsphinx pocketsphinx-testdata espeak-ng sox
    # A sound server for capture and playback tests (a null sink and source); the app follows the server's
    # default input through libpulse.
    pulseaudio pulseaudio-utils libpulse-dev
    # Qt Multimedia plays through GStreamer here: WAV and Ogg, the PulseAudio output, and AAC in .m4a.
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio gstreamer1.0-libav
    # Dictation converts a microphone's rate in-process and encodes its clips as FLAC in memory.
    libswresample-dev libflac-dev
    # Dictated text is pasted with XTest into the box the accessibility bus (at-spi2-core) names.
    libxcb-xtest0-dev at-spi2-core
    # The dictation key is watched through XInput2's raw key events.
    libxcb-xinput-dev
    # Language flags are emoji: translate rows and pickers draw them in colour.
    fonts-noto-color-emoji
    # The start-up layout's tool (tools/startup_layout) and its test.
    python3
)

# Extra packages a script needs only for itself (scripts/fuzz.sh: clang), named as arguments.
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
