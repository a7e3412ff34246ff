# The browser build (`make web`): the game `ulvo` linked by emscripten as build/web/index.html with
# index.js, index.wasm and the data bundle index.data (the assets, the game's sounds encoded for
# the web, the fonts). The game's work runs on the page's frame loop: no threads, so the page needs
# no cross-origin isolation headers and any static file server can serve it.
#   ULVO_WEB_AUDIO  the folder of the web's encoded sounds (scripts/web-audio.sh writes it)
set(ULVO_WEB_AUDIO "" CACHE PATH "The game's sounds encoded for the web (Audios/BGM, Audios/SFX)")
set(ULVO_WEB_OUT ${CMAKE_SOURCE_DIR}/build/web)
set(ULVO_WEB_PAGE ${CMAKE_SOURCE_DIR}/src/platform/web)

# The in-memory folder where the bundle's assets land: the installed game's layout, which the
# resource store finds beside the program (platform/store/asset_roots.h).
set(ULVO_WEB_ASSETS_AT /share/ulvo/assets)
set(ULVO_FONTS /usr/share/fonts/truetype/dejavu)

set(web_link_options
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
    -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
    -sEXPORTED_FUNCTIONS=_main,_ulvo_script,_ulvo_dump,_ulvo_page_hidden,_ulvo_balance_table,_free
    "-sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS,IDBFS"
    # SDL2 2.26 is newer than Debian's emscripten and calls these library functions by name (read
    # from a file, as their names start with a '$' that no command line keeps).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${ULVO_WEB_PAGE}/library_functions.json
    -sMINIFY_HTML=0
    "SHELL:--shell-file ${ULVO_WEB_PAGE}/shell.html"
    "SHELL:--pre-js ${ULVO_WEB_PAGE}/page.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@${ULVO_WEB_ASSETS_AT}"
    "SHELL:--preload-file ${ULVO_FONTS}/DejaVuSans.ttf@${ULVO_FONTS}/DejaVuSans.ttf"
    "SHELL:--preload-file ${ULVO_FONTS}/DejaVuSans-Bold.ttf@${ULVO_FONTS}/DejaVuSans-Bold.ttf")
if(ULVO_WEB_AUDIO)
    list(APPEND web_link_options "SHELL:--preload-file ${ULVO_WEB_AUDIO}/Audios@${ULVO_WEB_ASSETS_AT}/Audios")
endif()

target_link_options(ulvo PRIVATE ${web_link_options})
set_target_properties(ulvo PROPERTIES
    OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${ULVO_WEB_OUT}
    LINK_DEPENDS "${ULVO_WEB_PAGE}/shell.html;${ULVO_WEB_PAGE}/page.js")
set_target_properties(ulvo-server PROPERTIES EXCLUDE_FROM_ALL ON)
