# The build's asset folder: a copy of assets/ plus what the asset builders
# generate (audio rendered from recipes). The game and the tests read from here.
set(ULVO_BUILD_ASSETS ${CMAKE_BINARY_DIR}/assets)
file(GLOB_RECURSE ULVO_SOURCE_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(ULVO_ASSETS_STAMP ${CMAKE_BINARY_DIR}/assets.stamp)
add_custom_command(
    OUTPUT ${ULVO_ASSETS_STAMP}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${ULVO_BUILD_ASSETS}
    COMMAND ${CMAKE_COMMAND} -E touch ${ULVO_ASSETS_STAMP}
    DEPENDS ${ULVO_SOURCE_ASSET_FILES}
    COMMENT "Copying assets")
add_custom_target(ulvo_assets ALL DEPENDS ${ULVO_ASSETS_STAMP})
# Generated assets (audio) hook in here; each builder adds its outputs to this target.
include(cmake/audio.cmake OPTIONAL)
