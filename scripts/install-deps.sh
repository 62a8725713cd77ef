#!/usr/bin/env bash
# Installs the Debian packages Torvel needs to build and test, but only those that are missing:
# apt-get install of a package already present would upgrade it (and pull libc6 with it).
set -euo pipefail

packages=(
  # The build: CMake with make, the compiler, msgfmt for the catalogs; CMake's libcurl search
  # asks pkg-config first.
  cmake g++ make pkg-config gettext
  # The libraries: wxWidgets (its XML part brings the expat it needs) and libcurl.
  libwxgtk3.2-dev libcurl4-openssl-dev
  # Tests and benchmarks: GoogleTest (the test executables link gmock too), Google Benchmark.
  libgtest-dev libgmock-dev libbenchmark-dev
  # The GUI tests' display server, and the locale data test.sh generates de_DE.UTF-8 from.
  xvfb locales
  # GUI tests under a real window manager: openbox with a tint2 panel beside Xvfb, xprop
  # (x11-utils) to wait until both are up, and XTest for real key presses and clicks.
  openbox tint2 x11-utils libxtst-dev
  # The time zone the tests run in (Europe/Berlin, with its summer time).
  tzdata
  # The printing tests read the PDF pages they print (pdfinfo, pdftotext, pdftoppm).
  poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
