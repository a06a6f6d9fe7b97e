# "--live-demo tests/app_demo/walk.demo" run by the built Lumora.app on the offscreen platform, in a
# scratch home and system root with the sample effects installed. Passes when the run prints
# "LIVE DEMO DONE" and exits 0, leaves the settings file byte for byte as it was, never has more than
# one live effect running (starts - stops <= 1 in every state line, equal in the last one), keeps
# the live effect running or frozen while deactivated as background running says, and wrote the shots
# and recorded frames.
#   cmake -DAPP=<Lumora executable> -DSCRIPT=<walk.demo> -DEFFECTS=<build>/effects -DSCRATCH=<folder> -P WalkDemo.cmake
file(REMOVE_RECURSE "${SCRATCH}")
set(home "${SCRATCH}/home")
set(system_root "${SCRATCH}/system")
set(runtime "${SCRATCH}/runtime")
set(work "${SCRATCH}/work")
file(MAKE_DIRECTORY "${home}" "${system_root}" "${runtime}" "${work}")
file(CHMOD "${runtime}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
foreach(effect Drift Pulse Rain)
  file(COPY "${EFFECTS}/${effect}.effect" DESTINATION "${home}/Library/Application Support/NorvaSavers/Effects")
endforeach()
# The settings as the app leaves them after its first start.
set(settings "${system_root}/Users/Shared/NorvaSavers/settings.json")
file(WRITE "${settings}" "{\n  \"dim\": 20,\n  \"effect\": \"shuffle\",\n  \"mercuryMergeV3\": true\n}\n")
file(READ "${settings}" before)

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=NORVA_GENERIC_DESKTOP
          --unset=LIVE_PREVIEW_BACKGROUND
          "HOME=${home}" "NORVA_SYSTEM_ROOT=${system_root}" "XDG_RUNTIME_DIR=${runtime}"
          "XDG_CONFIG_HOME=${SCRATCH}/config" QT_QPA_PLATFORM=offscreen
          "${APP}" --live-demo "${SCRIPT}"
  WORKING_DIRECTORY "${work}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  TIMEOUT 120)
message("${output}")
set(failures "")
if(NOT status EQUAL 0)
  string(APPEND failures "exit status ${status}\n${errors}\n")
endif()
if(NOT output MATCHES "\nLIVE DEMO DONE\n$")
  string(APPEND failures "no closing LIVE DEMO DONE line\n")
endif()
file(READ "${settings}" after)
if(NOT after STREQUAL before)
  string(APPEND failures "the settings file changed:\n${after}\n")
endif()
string(REGEX MATCHALL "starts=[0-9]+ stops=[0-9]+" counts "${output}")
list(LENGTH counts state_lines)
if(state_lines LESS 10)
  string(APPEND failures "only ${state_lines} state lines\n")
endif()
foreach(count IN LISTS counts)
  string(REGEX MATCH "starts=([0-9]+) stops=([0-9]+)" ignored "${count}")
  math(EXPR running "${CMAKE_MATCH_1} - ${CMAKE_MATCH_2}")
  if(running LESS 0 OR running GREATER 1)
    string(APPEND failures "${running} live effects at once: ${count}\n")
  endif()
  set(last "${count}")
  set(last_running ${running})
endforeach()
if(NOT last_running EQUAL 0)
  string(APPEND failures "the last state line still has a live effect: ${last}\n")
endif()
# Deactivated, the live effect keeps running when background running is on and is frozen when it is off.
foreach(expected "background-running: [^\n]*active=false [^\n]*frozen=false" "background-paused: [^\n]*active=false [^\n]*frozen=true"
                 "foreground-again: [^\n]*active=true [^\n]*frozen=false")
  if(NOT output MATCHES "STATE ${expected}")
    string(APPEND failures "no state line matching ${expected}\n")
  endif()
endforeach()
foreach(picture general.png rain.png frames/f00000.png)
  if(NOT EXISTS "${work}/${picture}")
    string(APPEND failures "no ${picture}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
