# The web page's core: WebAssembly (wasm32) with Debian's clang and its wasm-ld, and no C
# library. The C and C++ library headers are Debian's wasm32-wasi ones (packages wasi-libc and
# libc++-14-dev-wasm32); nothing of them is linked: the few functions the game calls are
# web/libc.cpp's.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# A test program cannot link without the C library's start-up: the compiler is checked on a
# static library instead.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(ZELVO_WEB ON CACHE BOOL "The web page: the core in WebAssembly and the site around it" FORCE)
# The game throws nothing and asks no type at run time; -fno-builtin keeps the compiler from
# putting calls of its own library in place of the game's loops. The page downloads the core:
# it is made as small as the compiler can, optimised across all of its files at the link.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions -fno-rtti -fno-builtin -ffunction-sections -fdata-sections -flto")
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -DNDEBUG" CACHE STRING "Flags of the web page's build")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-flto")
