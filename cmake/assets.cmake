# Assets. A development build reads the source assets/ folder itself, so an edited file takes
# effect at the next start; after it, it reads the folder into which the build renders generated
# assets (audio from recipes). An installed game gets the two merged into its own copy.
set(ULVO_SOURCE_ASSETS ${CMAKE_SOURCE_DIR}/assets)
set(ULVO_BUILD_ASSETS ${CMAKE_BINARY_DIR}/generated-assets)
add_custom_target(ulvo_assets ALL)
# Generated assets (audio) hook in here; each builder adds its outputs to this target.
include(cmake/audio.cmake OPTIONAL)
