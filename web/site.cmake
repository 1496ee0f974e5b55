# Makes the web page's static site folder: the page, its script and style, the core in
# WebAssembly, the skin's pictures and pointers (in one file, gzip-compressed, since most hosts
# send a bitmap as it is), the icons, the web app manifest and the service worker that keeps the site. The
# same sources give the same bytes: files are listed in sorted order, the compressed file carries
# no time or name, and the service worker's store is named by the files' own hash.
#   cmake -DSOURCE=<checkout> -DWASM=<zelvo.wasm> -DSITE=<folder> -DPYTHON=<python3>
#         -DSUMMARY=<the game's one-line summary> -P web/site.cmake
foreach(variable SOURCE WASM SITE PYTHON SUMMARY)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "site.cmake needs -D${variable}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${SITE}")
file(MAKE_DIRECTORY "${SITE}/icons")

# The page's description is the build's summary.
configure_file("${SOURCE}/web/index.html" "${SITE}/index.html" @ONLY)
foreach(name zelvo.js zelvo.css)
  file(COPY_FILE "${SOURCE}/web/${name}" "${SITE}/${name}")
endforeach()
file(COPY_FILE "${WASM}" "${SITE}/zelvo.wasm")

# The pictures in one file, so that the page asks for them once, as it starts (index.html
# preloads it) while its script and the core are still on their way.
file(GLOB pictures "${SOURCE}/resources/*.bmp" "${SOURCE}/resources/*.cur")
list(SORT pictures)
execute_process(COMMAND "${PYTHON}" "${SOURCE}/web/pack_pictures.py" "${SITE}/pictures.gz" ${pictures}
                COMMAND_ERROR_IS_FATAL ANY)

# The icon in each size the artwork draws, for the manifest (a phone's home screen) and the tab.
file(GLOB sizes RELATIVE "${SOURCE}/resources/icons/hicolor" "${SOURCE}/resources/icons/hicolor/*")
set(icon_sizes)
foreach(size ${sizes})
  if(size MATCHES "^([0-9]+)x[0-9]+$")
    list(APPEND icon_sizes ${CMAKE_MATCH_1})
  endif()
endforeach()
list(SORT icon_sizes COMPARE NATURAL)
set(SITE_ICONS "")
foreach(size ${icon_sizes})
  file(COPY_FILE "${SOURCE}/resources/icons/hicolor/${size}x${size}/apps/zelvo.png"
       "${SITE}/icons/zelvo-${size}.png")
  if(SITE_ICONS)
    string(APPEND SITE_ICONS ",\n")
  endif()
  string(APPEND SITE_ICONS
         "    {\"src\": \"icons/zelvo-${size}.png\", \"sizes\": \"${size}x${size}\", \"type\": \"image/png\", \"purpose\": \"any\"}")
endforeach()
configure_file("${SOURCE}/web/manifest.json.in" "${SITE}/manifest.json" @ONLY)

# The files the page itself loads, for the service worker to keep from the first visit: the
# page by the folder's address, not by its name again. The other icons are the browser's, for a
# home screen: the service worker keeps each when the browser first asks for it. A hash of all
# the site's bytes names the store.
file(GLOB_RECURSE files RELATIVE "${SITE}" "${SITE}/*")
list(SORT files)
set(SITE_FILES "\"./\"")
set(hashes "")
foreach(name ${files})
  if(NOT name STREQUAL "index.html" AND (NOT name MATCHES "^icons/" OR name STREQUAL "icons/zelvo-32.png"))
    string(APPEND SITE_FILES ", \"${name}\"")
  endif()
  file(SHA256 "${SITE}/${name}" hash)
  string(APPEND hashes "${hash} ${name}\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 SITE_VERSION)
configure_file("${SOURCE}/web/sw.js.in" "${SITE}/sw.js" @ONLY)
