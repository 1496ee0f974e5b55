# Makes the web page's static site folder: the page, its script and style, the core in
# WebAssembly, the skin's pictures and pointers (in one file, gzip-compressed, since most hosts
# send a bitmap as it is), the icons, the web app manifest and the service worker that keeps the site. The
# same sources give the same bytes: files are listed in sorted order, the compressed file carries
# no time or name, and the service worker's store is named by the files' own hash.
#   cmake -DSOURCE=<checkout> -DWASM=<zelvo.wasm> -DSITE=<folder> -DPYTHON=<python3>
#         -DSUMMARY=<the game's one-line summary> -P web/site.cmake
# "@NAME@" in an argument is text, not a variable (a script has no policies set of its own).
cmake_policy(SET CMP0053 NEW)
foreach(variable SOURCE WASM SITE PYTHON SUMMARY)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "site.cmake needs -D${variable}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${SITE}")
file(MAKE_DIRECTORY "${SITE}/icons")

foreach(name zelvo.js zelvo.css)
  file(COPY_FILE "${SOURCE}/web/${name}" "${SITE}/${name}")
endforeach()
# The page with the texts it shows before its script runs (its title, the notice for a browser
# without scripts) from the game's one list of texts, game/texts.h: each @TXT_NAME@ in it.
file(READ "${SOURCE}/web/index.html" page)
file(STRINGS "${SOURCE}/game/texts.h" defines REGEX "^#define TXT_[A-Z_]+ \"[^\"\\\\]*\"$")
foreach(define IN LISTS defines)
  string(REGEX REPLACE "^#define (TXT_[A-Z_]+) \"(.*)\"$" "\\1" name "${define}")
  string(REGEX REPLACE "^#define (TXT_[A-Z_]+) \"(.*)\"$" "\\2" text "${define}")
  string(REPLACE "@${name}@" "${text}" page "${page}")
endforeach()
# And its description, the build's summary.
string(REPLACE "@SUMMARY@" "${SUMMARY}" page "${page}")
if(page MATCHES "@TXT_[A-Z_]+@")
  message(FATAL_ERROR "web/index.html names a text game/texts.h has not: ${CMAKE_MATCH_0}")
endif()
file(COPY_FILE "${WASM}" "${SITE}/zelvo.wasm")

# The pictures in one file, so that the page asks for them once, as it starts (index.html
# preloads it) while its script and the core are still on their way.
file(GLOB pictures "${SOURCE}/resources/*.bmp" "${SOURCE}/resources/*.cur")
list(SORT pictures)
execute_process(COMMAND "${PYTHON}" "${SOURCE}/web/pack_pictures.py" "${SITE}/pictures.gz" ${pictures}
                COMMAND_ERROR_IS_FATAL ANY)

# The page asks for its script, style, core and pictures by addresses of this release's own
# (their hash after a "?"), so that nothing a browser or a host keeps of another release is ever
# taken for them; the service worker keeps each under its plain name.
function(release_address name variable)
  file(SHA256 "${SITE}/${name}" hash)
  string(SUBSTRING "${hash}" 0 16 hash)
  set(${variable} "${name}?${hash}" PARENT_SCOPE)
  string(APPEND SITE_ADDRESSES "\n  \"${name}\": \"${name}?${hash}\",")
  set(SITE_ADDRESSES "${SITE_ADDRESSES}" PARENT_SCOPE)
endfunction()
set(SITE_ADDRESSES "")
# The script that asks for the core and the pictures (early.js) is the page's own, in its head, so
# that they are asked for as the browser first reads it; the page's Content-Security-Policy
# names that script by its hash.
file(READ "${SOURCE}/web/early.js" early)
foreach(name zelvo.wasm pictures.gz)
  release_address(${name} address)
  string(REPLACE "\"${name}\"" "\"${address}\"" early "${early}")
endforeach()
file(WRITE "${SITE}/early.js" "${early}")
execute_process(COMMAND "${PYTHON}" -c
                  "import base64, hashlib, sys; print(base64.b64encode(hashlib.sha256(open(sys.argv[1], 'rb').read()).digest()).decode(), end='')"
                  "${SITE}/early.js"
                OUTPUT_VARIABLE early_hash COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE "${SITE}/early.js")
if(NOT page MATCHES "<script src=\"early.js\"></script>" OR NOT page MATCHES "script-src 'self' ")
  message(FATAL_ERROR "web/index.html has no <script src=\"early.js\"> or no script-src 'self'")
endif()
string(REPLACE "<script src=\"early.js\"></script>" "<script>${early}</script>" page "${page}")
string(REPLACE "script-src 'self' " "script-src 'self' 'sha256-${early_hash}' " page "${page}")
foreach(name zelvo.js zelvo.css)
  release_address(${name} address)
  string(REPLACE "=\"${name}\"" "=\"${address}\"" page "${page}")
endforeach()
string(APPEND SITE_ADDRESSES "\n")
file(WRITE "${SITE}/index.html" "${page}")

# The icon in each size the artwork draws, for the manifest (a phone's home screen) and the tab,
# and the sizes a launcher asks for besides (192 and 512, and one it may cut to its own shape),
# made from the largest.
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
  string(APPEND SITE_ICONS
         "    {\"src\": \"icons/zelvo-${size}.png\", \"sizes\": \"${size}x${size}\", \"type\": \"image/png\", \"purpose\": \"any\"},\n")
  set(largest ${size})
endforeach()
execute_process(COMMAND "${PYTHON}" "${SOURCE}/web/make_icons.py" "${SITE}/icons"
                        "${SITE}/icons/zelvo-${largest}.png"
                COMMAND_ERROR_IS_FATAL ANY)
foreach(size 192 512)
  string(APPEND SITE_ICONS
         "    {\"src\": \"icons/zelvo-${size}.png\", \"sizes\": \"${size}x${size}\", \"type\": \"image/png\", \"purpose\": \"any\"},\n")
endforeach()
string(APPEND SITE_ICONS
       "    {\"src\": \"icons/zelvo-maskable.png\", \"sizes\": \"512x512\", \"type\": \"image/png\", \"purpose\": \"maskable\"}")
configure_file("${SOURCE}/web/manifest.json.in" "${SITE}/manifest.json" @ONLY)

# Every file of the site with its SHA-256, for the service worker: it keeps a release's files in
# a store of the release's own and takes no byte that is not the release's. The files the page
# itself loads are kept from the first visit (the page by the folder's address, not by its name
# again; the icon it shows and the tab's); the other icons are the browser's, for a home screen,
# kept when first asked for. A hash of all the site's bytes names the store.
file(GLOB_RECURSE files RELATIVE "${SITE}" "${SITE}/*")
list(SORT files)
set(SITE_FILES "")
set(SITE_KEPT "")
set(hashes "")
foreach(name ${files})
  file(SHA256 "${SITE}/${name}" hash)
  string(APPEND hashes "${hash} ${name}\n")
  set(address "${name}")
  if(name STREQUAL "index.html")
    set(address "./")
  endif()
  string(APPEND SITE_FILES "\n  \"${address}\": \"${hash}\",")
  if(NOT name MATCHES "^icons/" OR name STREQUAL "icons/zelvo-32.png" OR name STREQUAL "icons/zelvo-48.png")
    if(SITE_KEPT)
      string(APPEND SITE_KEPT ", ")
    endif()
    string(APPEND SITE_KEPT "\"${address}\"")
  endif()
endforeach()
string(APPEND SITE_FILES "\n")
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 SITE_VERSION)
configure_file("${SOURCE}/web/sw.js.in" "${SITE}/sw.js" @ONLY)
