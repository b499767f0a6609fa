#!/usr/bin/env bash
# Installs the build into a staging folder and checks it as the desktop would: the files in their
# places, the desktop entry, software-centre entry and file types valid, and an installed program
# that finds its sample installation and writes only into the user's folders. Then packages it.
# usage: install_test.sh BUILD-FOLDER
set -uo pipefail
build="$1"

work="$(mktemp -d)"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

prefix="$work/usr"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }

app=org.ordwell.Ordwell
for file in bin/ordwell bin/ordwell-cli \
  share/ordwell/sdk/Compiler/QXPCompiler.exe share/ordwell/sdk/Editor/Keywords/core.ini \
  share/ordwell/sdk/Help/main.htm "share/ordwell/Templates/Empty Program.qxa" \
  share/applications/$app.desktop share/metainfo/$app.metainfo.xml share/mime/packages/ordwell-qubrix.xml \
  share/icons/hicolor/scalable/apps/$app.svg share/icons/hicolor/48x48/apps/$app.png \
  share/icons/hicolor/256x256/apps/$app.png share/icons/hicolor/scalable/mimetypes/text-x-qubrix-source.svg \
  share/icons/hicolor/scalable/mimetypes/application-x-qubrix-project.svg \
  lib/ordwell/Plugins/EventLog.so lib/ordwell/Plugins/ProjectTools.so; do
  [ -e "$prefix/$file" ] || fail "not installed: $file"
done
for program in bin/ordwell bin/ordwell-cli share/ordwell/sdk/Compiler/QXPCompiler.exe; do
  [ -x "$prefix/$program" ] || fail "not executable: $program"
done
[ "$(file -b --mime-type "$prefix/share/icons/hicolor/48x48/apps/$app.png")" = image/png ] || fail "the 48x48 icon is no PNG"

# quiet COMMAND...: runs the command, shows its output only when it fails.
quiet() { "$@" >"$work/out" 2>&1 || { cat "$work/out"; fail "$*"; }; }
quiet desktop-file-validate "$prefix/share/applications/$app.desktop"
quiet appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml"
# The software-centre entry offers the file types the desktop entry opens.
for type in $(sed -n 's/^MimeType=//p' "$prefix/share/applications/$app.desktop" | tr ';' ' '); do
  grep -q "<mediatype>$type</mediatype>" "$prefix/share/metainfo/$app.metainfo.xml" || fail "metainfo lacks $type"
done
# The file types compile into a MIME database that knows both extensions.
XDG_DATA_DIRS="$prefix/share" quiet update-mime-database "$prefix/share/mime"
grep -q '\*\.qxpro' "$prefix/share/mime/globs2" && grep -q '\*\.qxa' "$prefix/share/mime/globs2" ||
  fail "the MIME database does not know the extensions"

# The installed program, with the user's folders in the scratch folder and the staging tree
# read-only: it finds the sample installation in share/ordwell/ and keeps its cache in the user's
# cache folder.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_CACHE_HOME="$work/home/cache" \
  XDG_DATA_HOME="$work/home/data"
unset QXPRO_INSTALL_PATH
mkdir -p "$HOME"
chmod -R a-w "$prefix"
find "$prefix" | sort >"$work/before"
out="$("$prefix/bin/ordwell-cli" keywords --lookup "play sound 1" 2>&1)" || fail "installed ordwell-cli keywords: $out"
printf '%s\n' "$out" | grep -q "^PLAY SOUND" || fail "the installed program found no PLAY SOUND: $out"
[ -f "$XDG_CACHE_HOME/ordwell/Syntax/Qubrix Professional.cache" ] || fail "no keyword cache in the user's cache folder"
# It loads the shipped plug-ins, and a plug-in of the user's own data folder in place of a shipped one.
out="$("$prefix/bin/ordwell-cli" plugins 2>&1)"
for name in EventLog.so ProjectTools.so; do
  printf '%s\n' "$out" | grep -q "^$name: loaded" || fail "the installed program did not load $name: $out"
done
mkdir -p "$XDG_DATA_HOME/ordwell/Plugins" && echo "not a library" >"$XDG_DATA_HOME/ordwell/Plugins/EventLog.so"
out="$("$prefix/bin/ordwell-cli" plugins 2>&1)"
printf '%s\n' "$out" | grep -q "^EventLog.so: loaded" && fail "the user's EventLog.so did not stand in for the shipped one: $out"
printf '%s\n' "$out" | grep -q "^ProjectTools.so: loaded" || fail "ProjectTools.so was not loaded beside the user's plug-in: $out"
find "$prefix" | sort >"$work/after"
cmp -s "$work/before" "$work/after" || fail "the installed program wrote into its installation: $(diff "$work/before" "$work/after")"
chmod -R u+w "$prefix"

# The Debian package holds the same files and names the libraries loaded at run time.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb="$(ls "$work"/package/ordwell_*.deb 2>/dev/null | head -1)"
if [ -n "$deb" ]; then
  dpkg-deb -c "$deb" >"$work/contents"
  for file in ./usr/bin/ordwell ./usr/share/ordwell/sdk/Compiler/QXPCompiler.exe ./usr/share/applications/$app.desktop \
    ./usr/share/icons/hicolor/128x128/apps/$app.png ./usr/share/metainfo/$app.metainfo.xml; do
    grep -q " $file\$" "$work/contents" || fail "the package lacks $file"
  done
  depends="$(dpkg-deb -f "$deb" Depends)"
  # Every library the programs link comes from a package the Debian package depends on.
  programs=("$prefix/bin/ordwell" "$prefix/bin/ordwell-cli")
  for library in $(readelf -d "${programs[@]}" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | sort -u); do
    # The dynamic loader is listed by its path alone.
    path="$(ldd "${programs[@]}" | awk -v l="$library" '($1 == l && $3 ~ /^\//) {print $3; exit}
      ($1 ~ /^\// && substr($1, length($1) - length(l)) == "/" l) {print $1; exit}')"
    [ -n "$path" ] || { fail "ldd does not find $library"; continue; }
    package="$(dpkg -S "$path" "/usr$path" 2>/dev/null | head -1 | cut -d: -f1)"
    [ -n "$package" ] || { fail "no package holds $library ($path)"; continue; }
    [[ ", $depends," == *", $package,"* ]] || fail "the package does not depend on $package for $library: $depends"
  done
  [[ "$depends" == *qt6-qpa-plugins* ]] || fail "the package does not depend on the window-system plug-ins"
else
  fail "cpack made no package"
fi

[ "$failures" -eq 0 ] && echo "install: all checks passed"
exit $((failures > 0))
