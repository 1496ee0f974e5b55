# Makes the web page's static site folder: the page, its script and style, the core in
# WebAssembly, the skin's pictures and pointers, the icons, the web app manifest and the service
# worker that keeps them all. The same sources give the same bytes: files are listed in sorted
# order, and the service worker's store is named by the files' own hash.
#   cmake -DSOURCE=<checkout> -DWASM=<zelvo.wasm> -DSITE=<folder> -P web/site.cmake
foreach(variable SOURCE WASM SITE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "site.cmake needs -D${variable}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${SITE}")
file(MAKE_DIRECTORY "${SITE}/pictures" "${SITE}/icons")

foreach(name index.html zelvo.js zelvo.css)
  file(COPY_FILE "${SOURCE}/web/${name}" "${SITE}/${name}")
endforeach()
file(COPY_FILE "${WASM}" "${SITE}/zelvo.wasm")

file(GLOB pictures "${SOURCE}/resources/*.bmp" "${SOURCE}/resources/*.cur")
list(SORT pictures)
foreach(picture ${pictures})
  get_filename_component(name "${picture}" NAME)
  file(COPY_FILE "${picture}" "${SITE}/pictures/${name}")
endforeach()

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

# Every file of the site for the service worker to keep, the folder itself first (its address
# is the page's), and a hash of all of their bytes to name the store.
file(GLOB_RECURSE files RELATIVE "${SITE}" "${SITE}/*")
list(SORT files)
set(SITE_FILES "\"./\"")
set(hashes "")
foreach(name ${files})
  string(APPEND SITE_FILES ", \"${name}\"")
  file(SHA256 "${SITE}/${name}" hash)
  string(APPEND hashes "${hash} ${name}\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 SITE_VERSION)
configure_file("${SOURCE}/web/sw.js.in" "${SITE}/sw.js" @ONLY)
