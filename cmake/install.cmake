# How the native program installs, as a Linux program does: `cmake --install` lays down the
# game, its desktop entry, its icon in the hicolor theme's sizes, its AppStream metainfo and its
# manual page, under CMAKE_INSTALL_PREFIX and GNUInstallDirs' folders (the linux preset puts
# the game in games/, as Debian does). The Debian package (cmake/debian.cmake) and
# scripts/play --desktop-entry install these same files.
include(GNUInstallDirs)

# The application's id, in reverse-DNS form: its desktop entry, icon and metainfo are named
# after it, as software centres and desktops look them up.
set(ZELVO_APP_ID org.zelvo.Zelvo)
set(ZELVO_SCREENSHOTS_URL "" CACHE STRING
    "The address where docs/native-*.png are published, for the metainfo's screenshots (none when empty)")

set(zelvo_data_dir ${CMAKE_SOURCE_DIR}/data)
set(zelvo_data_out ${CMAKE_BINARY_DIR}/data)

# --- the game ----------------------------------------------------------------------------

install(TARGETS zelvo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (cmake --install --strip, as the package target's) drops the compiler's
# notes too (.comment and .note), as Debian's dh_strip does: nothing at run time reads them.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    set(zelvo_bindir \"${CMAKE_INSTALL_BINDIR}\")
    if(NOT IS_ABSOLUTE \"\${zelvo_bindir}\")
      set(zelvo_bindir \"\${CMAKE_INSTALL_PREFIX}/\${zelvo_bindir}\")
    endif()
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${zelvo_bindir}/zelvo\"
                    RESULT_VARIABLE zelvo_status)
    if(NOT zelvo_status EQUAL 0)
      message(FATAL_ERROR \"Could not strip the compiler's notes from the game\")
    endif()
  endif()
")
# Its windows carry the id as their app_id (Wayland) and WM_CLASS (X11), so that desktops
# match them to the desktop entry.
target_compile_definitions(zelvo PRIVATE ZELVO_APP_ID="${ZELVO_APP_ID}")

# --- the desktop entry -------------------------------------------------------------------

# Its Exec names the installed game by its full path, which is known only when the install runs
# (cmake --install --prefix), so the entry is written then.
install(CODE "
  set(zelvo_desktop_in \"${zelvo_data_dir}/zelvo.desktop.in\")
  set(zelvo_desktop_out \"${zelvo_data_out}\")
  set(zelvo_bindir \"${CMAKE_INSTALL_BINDIR}\")
  set(zelvo_datadir \"${CMAKE_INSTALL_DATADIR}\")
  set(ZELVO_APP_ID \"${ZELVO_APP_ID}\")
  set(ZELVO_SUMMARY \"${PROJECT_DESCRIPTION}\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/desktop_entry.cmake\")
")

# --- the icons ---------------------------------------------------------------------------

file(GLOB zelvo_icons RELATIVE ${CMAKE_SOURCE_DIR}/resources/icons/hicolor
     ${CMAKE_SOURCE_DIR}/resources/icons/hicolor/*/apps/zelvo.png)
foreach(icon ${zelvo_icons})
  get_filename_component(folder ${icon} DIRECTORY)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/hicolor/${icon}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${folder}
          RENAME ${ZELVO_APP_ID}.png)
endforeach()

# --- the metainfo ------------------------------------------------------------------------

# The screenshots are the documentation's pictures of the native game, listed only where they
# are published: AppStream takes them by address.
set(ZELVO_SCREENSHOTS "")
if(ZELVO_SCREENSHOTS_URL)
  string(REGEX REPLACE "/+$" "" zelvo_url "${ZELVO_SCREENSHOTS_URL}")
  set(zelvo_shots
      "native-playing|220|260|A game in progress: the tiles, the gap and the running time"
      "native-results|240|286|The Results dialog with the ten best times"
      "native-victory|301|280|The Victory dialog over the game")
  string(APPEND ZELVO_SCREENSHOTS "  <screenshots>\n")
  set(zelvo_kind " type=\"default\"")
  foreach(shot ${zelvo_shots})
    string(REPLACE "|" ";" shot "${shot}")
    list(GET shot 0 name)
    list(GET shot 1 width)
    list(GET shot 2 height)
    list(GET shot 3 caption)
    string(APPEND ZELVO_SCREENSHOTS
           "    <screenshot${zelvo_kind}>\n"
           "      <caption>${caption}</caption>\n"
           "      <image type=\"source\" width=\"${width}\" height=\"${height}\">"
           "${zelvo_url}/${name}.png</image>\n"
           "    </screenshot>\n")
    set(zelvo_kind "")
  endforeach()
  string(APPEND ZELVO_SCREENSHOTS "  </screenshots>\n")
endif()
configure_file(${zelvo_data_dir}/zelvo.metainfo.xml.in
               ${zelvo_data_out}/${ZELVO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${zelvo_data_out}/${ZELVO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# --- the manual page ---------------------------------------------------------------------

# Compressed as Debian keeps manual pages, with no name or time in the gzip header.
configure_file(${zelvo_data_dir}/zelvo.6.in ${zelvo_data_out}/zelvo.6 @ONLY)
add_custom_command(
  OUTPUT ${zelvo_data_out}/zelvo.6.gz
  COMMAND gzip -9 -n -k -f ${zelvo_data_out}/zelvo.6
  DEPENDS ${zelvo_data_out}/zelvo.6
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(zelvo_manual ALL DEPENDS ${zelvo_data_out}/zelvo.6.gz)
install(FILES ${zelvo_data_out}/zelvo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
