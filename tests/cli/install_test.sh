#!/usr/bin/env bash
# Installs the game into a temporary prefix as a packager would, plays a level
# from there, checks the desktop entry and the metainfo with the tools made for
# them (when they are installed), and uninstalls: the prefix must be as it was.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR PNGPROBE
source "$(dirname "$0")/../support/checks.sh"
build=$1
source=$2
pngprobe=$3
# Installing writes its records into the build folder; a player's own
# `make install` from this build keeps its records (and so its uninstall).
mkdir "$work/records"
for record in install_manifest.txt install_created_folders.txt; do
    [[ -e "$build/$record" ]] && cp -p "$build/$record" "$work/records/"
done
restore_records() {
    rm -f "$build/install_manifest.txt" "$build/install_created_folders.txt"
    cp -p "$work/records/"* "$build/" 2>/dev/null
    rm -rf "$work"
}
trap restore_records EXIT
app_id=org.brinewall.brinewall

prefix=$work/prefix
# Something of somebody else's in the prefix: it must survive the uninstall,
# and so must the folder it is in.
mkdir -p "$prefix/share/applications"
echo "[Desktop Entry]" >"$prefix/share/applications/other.desktop"
(cd "$prefix" && find . | sort) >"$work/before"

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    fail "cmake --install failed"
    sed 's/^/    /' "$work/install.log" | tail -5
fi

for file in bin/brinewall share/brinewall/rect.png share/brinewall/fonts/venus25.fnt \
    share/brinewall/sound/bad_action.ogg share/applications/$app_id.desktop \
    share/icons/hicolor/256x256/apps/$app_id.png share/metainfo/$app_id.metainfo.xml; do
    [[ -s "$prefix/$file" ]] || fail "$file is not installed"
done
[[ -x "$prefix/bin/brinewall" ]] || fail "the installed program is not executable"
icon=$prefix/share/icons/hicolor/256x256/apps/$app_id.png
if [[ -s "$icon" ]]; then
    [[ "$("$pngprobe" "$icon" size)" == "256 256" ]] || fail "the icon is not 256 x 256"
fi
grep -q '^Categories=.*Game;StrategyGame;' "$prefix/share/applications/$app_id.desktop" ||
    fail "the desktop entry is not in Game;StrategyGame"
grep -q "^Icon=$app_id\$" "$prefix/share/applications/$app_id.desktop" ||
    fail "the desktop entry does not name the installed icon"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/$app_id.desktop" >"$work/validate" 2>&1 ||
        fail "desktop-file-validate: $(head -3 "$work/validate")"
    [[ -s "$work/validate" ]] && fail "desktop-file-validate warns: $(head -3 "$work/validate")"
else
    echo "desktop-file-validate is not installed: the desktop entry is not validated"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml" >"$work/validate" 2>&1 ||
        fail "appstreamcli validate: $(head -5 "$work/validate")"
else
    echo "appstreamcli is not installed: the metainfo is not validated"
fi

# The installed program, started from elsewhere, plays a level with the
# installed assets, and a normal start says nothing at all.
shot=$work/level.png
(cd / && "$prefix/bin/brinewall" --headless --scene level:0:0 --frames 30 --seed 1 --data-dir "$work/data" \
    --screenshot "$shot" --dump-state "$work/state.json" >"$work/out" 2>"$work/err")
status=$?
[[ $status -eq 0 ]] || fail "the installed program failed ($status): $(head -3 "$work/err")"
[[ -s "$work/out" || -s "$work/err" ]] && fail "a normal start is not quiet: $(cat "$work/out" "$work/err" | head -5)"
if [[ -s "$work/state.json" ]]; then
    expect_state "the installed program ran the first level" "$work/state.json" '(pack, level) == (0, 0)'
else
    fail "the installed program ran no level"
fi
if [[ -s "$shot" ]]; then
    # The sea and the base are drawn: without pictures the frame is black.
    set -- $("$pngprobe" "$shot" mean 0 0 1280 720)
    (((${1} + ${2} + ${3}) / 3 > 20)) || fail "the installed program drew no pictures (mean $*)"
fi

# In a window (SDL's window-less video driver stands in for a display), the
# icon is found and nothing else is said either.
# This is a player's start: the main menu.
(cd / && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$prefix/bin/brinewall" --frames 3 \
    --data-dir "$work/data" >"$work/out" 2>"$work/err")
status=$?
[[ $status -eq 0 ]] || fail "the installed program failed in a window ($status): $(head -3 "$work/err")"
[[ -s "$work/out" || -s "$work/err" ]] && fail "a start in a window is not quiet: $(cat "$work/out" "$work/err" | head -5)"

# Without its assets the installed program says where it looked.
mv "$prefix/share/brinewall" "$work/moved-assets"
"$prefix/bin/brinewall" --headless --frames 1 --data-dir "$work/data" >"$work/out" 2>"$work/err"
status=$?
[[ $status -eq 2 ]] || fail "without assets: exit status $status, expected 2"
grep -q "$prefix/share/brinewall" "$work/err" || fail "without assets the message does not name $prefix/share/brinewall: $(cat "$work/err")"
grep -q "$prefix/bin/assets" "$work/err" || fail "without assets the message does not name $prefix/bin/assets: $(cat "$work/err")"
mv "$work/moved-assets" "$prefix/share/brinewall"

if ! cmake -DBW_BUILD_DIR="$build" -DBW_DATA_FOLDER=share/brinewall -P "$source/cmake/Uninstall.cmake" \
    >"$work/uninstall.log" 2>&1; then
    fail "uninstall failed"
    sed 's/^/    /' "$work/uninstall.log" | tail -5
fi
(cd "$prefix" && find . | sort) >"$work/after"
diff "$work/before" "$work/after" >"$work/left" || fail "uninstall left the prefix changed: $(head -10 "$work/left")"

# A packager's staged install (DESTDIR) goes into the staging folder alone,
# and is taken away from there with the same DESTDIR.
staging=$work/staging
mkdir "$staging"
if DESTDIR="$staging" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
    [[ -x "$staging/usr/bin/brinewall" && -s "$staging/usr/share/brinewall/rect.png" ]] ||
        fail "the staged install is not in the staging folder"
    DESTDIR="$staging" cmake -DBW_BUILD_DIR="$build" -DBW_DATA_FOLDER=share/brinewall \
        -P "$source/cmake/Uninstall.cmake" >"$work/uninstall.log" 2>&1 || fail "the staged uninstall failed"
    [[ -z "$(ls -A "$staging")" ]] || fail "the staged uninstall left $(cd "$staging" && find . | head -5)"
else
    fail "the staged install failed: $(tail -3 "$work/install.log")"
fi

finish
