# The native program hardened as Debian builds its own packages: the flags dpkg-buildflags gives
# with DEB_BUILD_MAINT_OPTIONS=hardening=+all (position-independent code, the stack protector,
# the fortified C library calls, full RELRO with immediate binding), and on x86 the two that
# Debian 12's set leaves out and its next release's hardening=+all adds: stack clash protection
# and control-flow protection. The optimisation and debugging flags of dpkg-buildflags are left
# to the build type; a flag the build is already given (debian/rules hands dpkg-buildflags' own
# to CMake) is not given twice. The linux preset and the Debian package (debian/rules) turn it on.
find_program(ZELVO_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

function(zelvo_hardening_flags out kind)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${ZELVO_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^(-g.*|-O.*|-f(file|debug|macro)-prefix-map=.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

zelvo_hardening_flags(zelvo_cppflags CPPFLAGS)
zelvo_hardening_flags(zelvo_cxxflags CXXFLAGS)
zelvo_hardening_flags(zelvo_ldflags LDFLAGS)
set(zelvo_compile_flags ${zelvo_cppflags} ${zelvo_cxxflags})
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i[3-6]86)$")
  list(APPEND zelvo_compile_flags -fstack-clash-protection -fcf-protection)
endif()

# Position-independent executables, as Debian's compiler makes them by default.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
foreach(flag IN LISTS zelvo_compile_flags)
  string(FIND " ${CMAKE_CXX_FLAGS} " " ${flag} " given)
  if(given EQUAL -1)
    add_compile_options(${flag})
  endif()
endforeach()
foreach(flag IN LISTS zelvo_ldflags)
  string(FIND " ${CMAKE_EXE_LINKER_FLAGS} " " ${flag} " given)
  if(given EQUAL -1)
    add_link_options(${flag})
  endif()
endforeach()
