# Refuses an empty source file (nothing but white space) under src/, tests/ and bench/: an empty file left
# where code used to be is still compiled and hides where the code lives now. Included at configure time;
# the test source_files runs it again (cmake -DZARNIK_SOURCE_DIR=<checkout> -P), for a file emptied after
# the configure.
if(NOT DEFINED ZARNIK_SOURCE_DIR)
  set(ZARNIK_SOURCE_DIR ${CMAKE_SOURCE_DIR})
endif()
file(GLOB_RECURSE zarnik_sources LIST_DIRECTORIES false ${ZARNIK_SOURCE_DIR}/src/* ${ZARNIK_SOURCE_DIR}/tests/*
     ${ZARNIK_SOURCE_DIR}/bench/*)
list(FILTER zarnik_sources INCLUDE REGEX "\\.(c|cpp|h|rc|def)$")
set(zarnik_empty_sources "")
foreach(file ${zarnik_sources})
  file(READ ${file} content)
  string(STRIP "${content}" content)
  if(content STREQUAL "")
    list(APPEND zarnik_empty_sources ${file})
  endif()
endforeach()
if(zarnik_empty_sources)
  list(JOIN zarnik_empty_sources "\n  " listed)
  message(FATAL_ERROR "Empty source files (delete them or give them their code):\n  ${listed}")
endif()
