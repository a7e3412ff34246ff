# Every target of the project compiles warning-clean with these flags.
add_library(ulvo_warnings INTERFACE)
target_compile_options(ulvo_warnings INTERFACE -Wall -Wextra -Wpedantic)
