# Sourced by the run scripts: lays out what a Mac has before Lumora.app first starts and this
# machine lacks, under the system root and $HOME:
#   - the screen-saver engine in its system place (the build's ScreenSaverEngine.app, linked), which
#     "Start Screen Saver" and the daemon use;
#   - the shared folder's parent "/Users/Shared";
#   - the Applications folder "/Applications", where the app moves itself from its setup window;
#   - a new user's wallpaper store, with the system's default screen saver chosen, when the home has
#     none (the system writes one for every user; the app changes only its screen-saver choice);
#   - an XDG autostart entry that starts the engine's daemon with the desktop session, as the
#     system starts its screen-saver engine at login (one daemon per display: a second one ends).
# The system root is the programs' own default: $NORVA_SYSTEM_ROOT when set, else
# "<XDG data home>/lumora/system"; $NORVA_SYSTEM_ROOT is not set by sourcing this.
#   prepare_desktop_stand_ins <build folder>

# The XDG base folder named by the variable when its value is an absolute path, else the default.
xdg_folder() {
  local value=${!1:-}
  if [ "${value:0:1}" = / ]; then printf '%s' "$value"; else printf '%s' "$2"; fi
}

lumora_system_root() {
  if [ -n "${NORVA_SYSTEM_ROOT:-}" ]; then printf '%s' "$NORVA_SYSTEM_ROOT"; return; fi
  printf '%s/lumora/system' "$(xdg_folder XDG_DATA_HOME "$HOME/.local/share")"
}

# One argument as an Exec line holds it: in double quotes when it is empty or has a reserved
# character, where '"', '`', '$' and '\' take a backslash; '%' written "%%"; then the string
# escapes of every desktop-entry value ('\' as "\\", newline, tab, carriage return as "\n", "\t", "\r").
desktop_entry_exec_argument() {
  local argument=$1 reserved=$' \t\n"\'\\><~|&;$*?#`()' bs='\' quoted needs_quotes=0 index
  [ -z "$argument" ] && needs_quotes=1
  for ((index = 0; index < ${#reserved}; index++)); do
    [[ $argument == *"${reserved:index:1}"* ]] && needs_quotes=1
  done
  quoted=${argument//%/%%}
  if [ "$needs_quotes" = 1 ]; then
    quoted=${quoted//"$bs"/"$bs$bs"}
    quoted=${quoted//'"'/"$bs\""}
    quoted=${quoted//'`'/"$bs\`"}
    quoted=${quoted//'$'/"$bs\$"}
    quoted="\"$quoted\""
  fi
  quoted=${quoted//"$bs"/"$bs$bs"}
  quoted=${quoted//$'\n'/"${bs}n"}
  quoted=${quoted//$'\t'/"${bs}t"}
  quoted=${quoted//$'\r'/"${bs}r"}
  printf '%s' "$quoted"
}

prepare_desktop_stand_ins() {
  local build=$1
  local system_root store engine_place autostart
  system_root=$(lumora_system_root)
  store="$HOME/Library/Application Support/com.apple.wallpaper/Store/Index.plist"
  engine_place="$system_root/System/Library/CoreServices/ScreenSaverEngine.app"
  autostart="$(xdg_folder XDG_CONFIG_HOME "$HOME/.config")/autostart"
  mkdir -p "$(dirname "$engine_place")" "$system_root/Users/Shared" "$system_root/Applications" "$autostart"
  ln -sfn "$build/bundles/ScreenSaverEngine.app" "$engine_place"
  cat > "$autostart/com.norvaworks.savers.platform.ScreenSaverEngine.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=ScreenSaverEngine
Exec=$(desktop_entry_exec_argument "$engine_place/Contents/MacOS/ScreenSaverEngine") --daemon
Terminal=false
NoDisplay=true
X-GNOME-Autostart-enabled=true
ENTRY
  if [ ! -e "$store" ]; then
    mkdir -p "$(dirname "$store")"
    cat > "$store" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>AllSpacesAndDisplays</key>
  <dict>
    <key>Idle</key>
    <dict>
      <key>Content</key>
      <dict>
        <key>Choices</key>
        <array>
          <dict>
            <key>Provider</key>
            <string>default</string>
            <key>Files</key>
            <array/>
          </dict>
        </array>
        <key>Shuffle</key>
        <false/>
      </dict>
      <key>Type</key>
      <string>individual</string>
    </dict>
    <key>Type</key>
    <string>individual</string>
  </dict>
</dict>
</plist>
PLIST
  fi
}
