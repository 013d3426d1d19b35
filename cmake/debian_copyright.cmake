# quillon_debian_copyright(LICENSE OUTPUT): writes the package's copyright
# file in Debian's machine-readable format
# (https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/) from
# the project's LICENSE: its copyright line and the license text, which the
# format calls Expat (its name for the MIT license).
include(${CMAKE_CURRENT_LIST_DIR}/write_if_changed.cmake)

function(quillon_debian_copyright license output)
  file(READ "${license}" text)
  if(NOT text MATCHES "^MIT License\n")
    message(FATAL_ERROR "${license} is not the MIT license; the package's copyright file names it so")
  endif()
  if(NOT text MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.*)$")
    message(FATAL_ERROR "${license} has no line \"Copyright (c) YEAR HOLDER\" before the license text")
  endif()
  set(holder "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_2}" terms)
  # In the format a continued field's lines begin with a blank, and an empty
  # line of the text is a lone full stop.
  string(REPLACE "\n\n" "\n.\n" terms "${terms}")
  string(REPLACE "\n" "\n " terms "${terms}")
  string(CONCAT copyright
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: QUILLON\n"
    "\n"
    "Files: *\n"
    "Copyright: ${holder}\n"
    "License: Expat\n"
    " ${terms}\n")
  quillon_write_if_changed("${output}" "${copyright}")
endfunction()
