# Writes the build record that the program carries: run in script mode at every build with
#   -DSOURCE_DIR=<tree> -DOUTPUT=<file> -DTARGET=<os-arch-config> -DTOOLCHAIN=<compiler-version-extra>
# The output is only replaced when its text changes, so an unchanged tree rebuilds nothing.

# The digest of every file under the folders, by relative path and content.
function(orvane_tree_digest result)
  set(listing "")
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h"
         "${SOURCE_DIR}/${folder}/CMakeLists.txt")
    list(SORT files)
    foreach(file IN LISTS files)
      file(SHA256 "${file}" digest)
      file(RELATIVE_PATH relative "${SOURCE_DIR}" "${file}")
      string(APPEND listing "${relative} ${digest}\n")
    endforeach()
  endforeach()
  string(SHA256 digest "${listing}")
  set(${result} "${digest}" PARENT_SCOPE)
endfunction()

# The game core: the rules and the formats every copy of the same core shares.
orvane_tree_digest(core_id core script content game saves)
orvane_tree_digest(shell_digest platform io online cloud app tools cmake)
file(READ "${SOURCE_DIR}/CMakeLists.txt" top_level)
string(SHA256 inputs "${core_id}\n${shell_digest}\n${top_level}\n${TARGET}\n${TOOLCHAIN}")

set(revision "")
set(modified false)
set(source_date 0)
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse HEAD WORKING_DIRECTORY "${SOURCE_DIR}"
                  OUTPUT_VARIABLE head RESULT_VARIABLE head_result OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(head_result EQUAL 0 AND head MATCHES "^[0-9a-f]+$")
    string(LENGTH "${head}" head_length)
    if(head_length EQUAL 40)
      set(revision "${head}")
    endif()
    execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct WORKING_DIRECTORY "${SOURCE_DIR}"
                    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(commit_time MATCHES "^[0-9]+$")
      set(source_date "${commit_time}")
    endif()
    execute_process(COMMAND "${GIT_EXECUTABLE}" status --porcelain --untracked-files=no
                    WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_VARIABLE changes ERROR_QUIET)
    if(NOT changes STREQUAL "")
      set(modified true)
    endif()
  endif()
endif()

# Names in byte order, written compactly; the target and toolchain texts hold no quotes.
set(record "{\"coreId\":\"${core_id}\",\"inputs\":\"${inputs}\",\"schema\":1,\"sourceDate\":${source_date},")
string(APPEND record "\"sourceModified\":${modified},\"sourceRevision\":\"${revision}\",")
string(APPEND record "\"target\":\"${TARGET}\",\"toolchain\":\"${TOOLCHAIN}\"}")
string(REPLACE "\"" "\\\"" escaped "${record}")
set(text "// Generated at build time: the build record between its markers.\n")
string(APPEND text "[[gnu::used]] const char kBuildRecord[] = \"ORVANE_BUILD_INFO_BEGIN${escaped}ORVANE_BUILD_INFO_END\";\n")
file(CONFIGURE OUTPUT "${OUTPUT}.new" CONTENT "${text}" @ONLY)
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
