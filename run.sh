#!/usr/bin/env bash
# Sets up, builds and starts the game.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/setup.sh"
install_missing_packages
configure_and_build "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_FULL_DEBUG_INFO=ON
exec "$here/build/app/orvane" "$@"
