# Writes and installs the game's desktop entry while `cmake --install` runs (cmake/install.cmake
# sets the zelvo_* variables): its Exec and TryExec name the game where this install puts it.

# A string value of a desktop entry as the file holds it: backslashes and control characters
# escaped.
function(zelvo_desktop_string out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\n" "\\n" value "${value}")
  string(REPLACE "\t" "\\t" value "${value}")
  string(REPLACE "\r" "\\r" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The Exec value that runs the program at `path` with no arguments. A path of the plain
# characters of a path stands alone; any other is quoted, with a backslash before each
# character the quotes do not take as it is, and a percent sign doubled, as the desktop entry
# format asks. Launchers look up the program before they undo the doubling, so a path with a
# percent sign is handed to env, which they find on PATH.
function(zelvo_exec_value out path)
  if(NOT path MATCHES "^[A-Za-z0-9/._+-]+$")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" path "${path}")
    set(path "\"${path}\"")
  endif()
  if(path MATCHES "%")
    string(REPLACE "%" "%%" path "${path}")
    set(path "env ${path}")
  endif()
  zelvo_desktop_string(path "${path}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

if(IS_ABSOLUTE "${zelvo_bindir}")
  set(zelvo_program "${zelvo_bindir}/zelvo")
else()
  set(zelvo_program "${CMAKE_INSTALL_PREFIX}/${zelvo_bindir}/zelvo")
endif()
if(IS_ABSOLUTE "${zelvo_datadir}")
  set(zelvo_applications "${zelvo_datadir}/applications")
else()
  set(zelvo_applications "${CMAKE_INSTALL_PREFIX}/${zelvo_datadir}/applications")
endif()

zelvo_exec_value(ZELVO_EXEC "${zelvo_program}")
zelvo_desktop_string(ZELVO_SUMMARY "${ZELVO_SUMMARY}")
zelvo_desktop_string(ZELVO_TRY_EXEC "${zelvo_program}")

# Written for this destination alone, so installs from one build tree into different places at
# once do not share it, and gone once installed.
string(MD5 zelvo_key "$ENV{DESTDIR}${zelvo_program}")
set(zelvo_entry "${zelvo_desktop_out}/desktop-entry-${zelvo_key}.desktop")
configure_file("${zelvo_desktop_in}" "${zelvo_entry}" @ONLY)
file(INSTALL DESTINATION "${zelvo_applications}" TYPE FILE FILES "${zelvo_entry}"
     RENAME "${ZELVO_APP_ID}.desktop")
file(REMOVE "${zelvo_entry}")
