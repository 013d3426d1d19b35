# quillon_write_if_changed(PATH CONTENT): writes CONTENT to PATH unless the
# file already holds it, so that what is made from it at build time is made
# again only when it changes.
function(quillon_write_if_changed path content)
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${content}")
endfunction()
