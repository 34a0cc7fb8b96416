# The program's data folder: a real folder that mirrors the source tree's data/ (its folders made, each file linked
# to the source's), so that the build can add the generated sound pack "audio" beside them without writing into the
# source tree. Runs at every build of the program; only new or vanished files change anything.
#   cmake -DSOURCE=<source data folder> -DTARGET=<program's data folder> -P DataFolder.cmake
if(IS_SYMLINK "${TARGET}")
  # Older builds linked the whole folder; this removes the link, never what it points to.
  file(REMOVE "${TARGET}")
endif()
file(MAKE_DIRECTORY "${TARGET}")

file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(entry IN LISTS entries)
  if(entry MATCHES "^audio(/|$)")
    continue()
  endif()
  if(IS_DIRECTORY "${SOURCE}/${entry}")
    file(MAKE_DIRECTORY "${TARGET}/${entry}")
  elseif(NOT IS_SYMLINK "${TARGET}/${entry}")
    file(CREATE_LINK "${SOURCE}/${entry}" "${TARGET}/${entry}" SYMBOLIC)
  endif()
endforeach()

# Links whose source file is gone are removed, and then the folders that held only them; the generated pack is left
# alone.
file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE "${TARGET}" "${TARGET}/*")
foreach(entry IN LISTS present)
  if(NOT entry MATCHES "^audio/" AND IS_SYMLINK "${TARGET}/${entry}" AND NOT EXISTS "${SOURCE}/${entry}")
    file(REMOVE "${TARGET}/${entry}")
  endif()
endforeach()
file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE "${TARGET}" "${TARGET}/*")
list(REVERSE folders)
foreach(entry IN LISTS folders)
  if(NOT entry MATCHES "^audio(/|$)" AND IS_DIRECTORY "${TARGET}/${entry}" AND NOT IS_SYMLINK "${TARGET}/${entry}"
     AND NOT EXISTS "${SOURCE}/${entry}")
    file(GLOB inside "${TARGET}/${entry}/*")
    if(NOT inside)
      file(REMOVE_RECURSE "${TARGET}/${entry}")
    endif()
  endif()
endforeach()
