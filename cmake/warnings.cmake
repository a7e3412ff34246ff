# Every target of the project compiles warning-clean with these flags; CI turns them into errors
# (ULVO_WERROR) for the project's own code only, as ulvo_warnings is linked by nothing else.
option(ULVO_WERROR "Treat warnings in the project's own code as errors" OFF)
add_library(ulvo_warnings INTERFACE)
target_compile_options(ulvo_warnings INTERFACE -Wall -Wextra -Wpedantic $<$<BOOL:${ULVO_WERROR}>:-Werror>)
