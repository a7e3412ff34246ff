# Which sources a platform compiles. Sources named *_web.cpp, and the web backend's folder
# src/platform/web/, are the browser's forms of a service and are compiled only for the web; each
# replaces a desktop source listed in ULVO_DESKTOP_ONLY_SOURCES, and so do the services a browser
# cannot offer (listening sockets, PostgreSQL, the desktop keyring).
set(ULVO_DESKTOP_ONLY_SOURCES
    # curl; the web's HttpClient is http_client_web.cpp over the browser's fetch
    src/platform/net/http_client.cpp
    # the desktop window; the web's is the page's canvas (platform/web/web_backend.cpp)
    src/platform/sdl/window_backend.cpp
    # a worker thread; the web's runs the adverts' jobs between frames (advert_worker_web.cpp)
    src/platform/ads/advert_worker.cpp
    # libsecret; the web keeps credentials in the browser's storage (credential_store_web.cpp)
    src/persistence/credential_store.cpp
    # flock(2) on a file; the web's lock is the page's Web Lock (data_folder_lock_web.cpp)
    src/app/data_folder_lock.cpp
    # the server's HTTP front, its loopback host inside the game and its program; the web game
    # reaches the server library in-process (app/embedded_api_web.cpp)
    src/app/embedded_api.cpp server/api_server.cpp server/http_server.cpp server/http_session.cpp
    server/embedded_server.cpp server/main.cpp
    # PostgreSQL; the web server keeps its records in SQLite (open_database_web.cpp)
    server/postgres_database.cpp server/open_database.cpp)

# ulvo_platform_sources(VAR)
# Drops from the list in VAR the sources the platform being built does not compile.
function(ulvo_platform_sources var)
    set(sources ${${var}})
    if(EMSCRIPTEN)
        foreach(file IN LISTS ULVO_DESKTOP_ONLY_SOURCES)
            list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${file})
        endforeach()
    else()
        list(FILTER sources EXCLUDE REGEX "(_web\\.cpp|/src/platform/web/.*)$")
    endif()
    set(${var} ${sources} PARENT_SCOPE)
endfunction()
