# The install, run as a player would: installed into a fresh prefix, that
# prefix moved elsewhere, and the program started there from another folder.
# It must reach the main menu with its images, from its own data alone.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -P install_test.cmake
foreach(var BUILD_DIR SOURCE_DIR)
  if(NOT ${var})
    message(FATAL_ERROR "${var} not set")
  endif()
endforeach()

if(DEFINED ENV{TMPDIR})
  set(tmp "$ENV{TMPDIR}")
else()
  set(tmp /tmp)
endif()
string(RANDOM LENGTH 10 tag)
set(work "${tmp}/quadrivo-install-test-${tag}")
file(MAKE_DIRECTORY "${work}/elsewhere" "${work}/empty")

function(fail why)
  file(REMOVE_RECURSE "${work}")
  message(FATAL_ERROR "${why}")
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${work}/installed"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("install failed: ${err}")
endif()
# Moved after the install: nothing may depend on where it was put.
file(RENAME "${work}/installed" "${work}/moved")
set(prefix "${work}/moved")

foreach(file bin/quadrivo share/quadrivo/bg.png share/quadrivo/freshman.ttf share/quadrivo/Carefree.mp3
        share/applications/quadrivo.desktop share/icons/hicolor/256x256/apps/quadrivo.png
        share/icons/hicolor/48x48/apps/quadrivo.png share/icons/hicolor/scalable/apps/quadrivo.svg)
  if(NOT EXISTS "${prefix}/${file}")
    fail("not installed: ${file}")
  endif()
endforeach()
if(EXISTS "${prefix}/share/quadrivo/contact-sheet.png")
  fail("the contact sheet is for review, not for the install")
endif()
file(READ "${prefix}/share/applications/quadrivo.desktop" entry)
foreach(line "Type=Application" "Exec=quadrivo" "Icon=quadrivo" "Categories=Game;LogicGame;")
  string(FIND "${entry}" "\n${line}\n" at)
  if(at EQUAL -1)
    fail("the desktop entry lacks ${line}")
  endif()
endforeach()

# The program names no folder of the build or the sources to look in.
foreach(dir "${BUILD_DIR}/data" "${SOURCE_DIR}/assets")
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" pattern "${dir}")
  file(STRINGS "${prefix}/bin/quadrivo" hits REGEX "${pattern}")
  if(hits)
    fail("the installed program names ${dir}")
  endif()
endforeach()

# A frame of the main menu, from the installed program, from the program in
# the build tree, and from the installed program given an empty data folder.
file(WRITE "${work}/script" "wait 4200\ndump\nshot ${work}/menu.png\n")
function(run_menu program picture)
  file(REMOVE_RECURSE "${work}/docs" "${work}/temp")
  execute_process(COMMAND "${program}" --headless --documents "${work}/docs" --temp "${work}/temp"
                          --script "${work}/script" ${ARGN}
                  WORKING_DIRECTORY "${work}/elsewhere"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    fail("${program} failed (${rc}): ${err}")
  endif()
  string(FIND "${out}" "\"scene\":\"mainmenu\"" at)
  if(at EQUAL -1)
    fail("${program} did not reach the main menu: ${out}")
  endif()
  file(RENAME "${work}/menu.png" "${work}/${picture}")
endfunction()
run_menu("${prefix}/bin/quadrivo" installed.png)
run_menu("${BUILD_DIR}/quadrivo" build.png)
run_menu("${prefix}/bin/quadrivo" without-data.png --assets "${work}/empty")
# The program alone, with no data beside it, says so and stops.
file(COPY "${prefix}/bin/quadrivo" DESTINATION "${work}/alone/bin")
execute_process(COMMAND "${work}/alone/bin/quadrivo" --headless --script "${work}/script"
                WORKING_DIRECTORY "${work}/elsewhere" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
string(FIND "${err}" "cannot find the game's data" at)
if(NOT rc EQUAL 1 OR at EQUAL -1)
  fail("without its data the program ended with ${rc}: ${err}")
endif()

file(SHA256 "${work}/installed.png" installed)
file(SHA256 "${work}/build.png" build)
file(SHA256 "${work}/without-data.png" without)
if(NOT installed STREQUAL build)
  fail("the installed program draws the menu otherwise than the build's")
endif()
if(installed STREQUAL without)
  fail("the installed program drew the menu without its images")
endif()

file(REMOVE_RECURSE "${work}")
