# Sourced by the run scripts: lays out what a Mac has before Lumora.app first starts and this
# machine lacks, under $NORVA_SYSTEM_ROOT and $HOME:
#   - the screen-saver engine in its system place (the build's ScreenSaverEngine.app, linked), which
#     "Start Screen Saver" and the daemon use;
#   - the shared folder's parent "/Users/Shared";
#   - a new user's wallpaper store, with the system's default screen saver chosen, when the home has
#     none (the system writes one for every user; the app changes only its screen-saver choice).
#   prepare_desktop_stand_ins <build folder>
prepare_desktop_stand_ins() {
  local build=$1
  local store="$HOME/Library/Application Support/com.apple.wallpaper/Store/Index.plist"
  mkdir -p "$NORVA_SYSTEM_ROOT/System/Library/CoreServices" "$NORVA_SYSTEM_ROOT/Users/Shared"
  ln -sfn "$build/bundles/ScreenSaverEngine.app" "$NORVA_SYSTEM_ROOT/System/Library/CoreServices/ScreenSaverEngine.app"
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
