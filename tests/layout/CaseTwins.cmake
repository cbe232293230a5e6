# Fails when two paths differ only in case: a checkout on a case-insensitive
# file system (macOS, Windows) keeps one of them. The folders on the way
# count too, so docs/Images/a.png and docs/images/b.png clash.
#   cmake -DGIT=git -DROOT=<work tree> -P CaseTwins.cmake   the tree's files
#   cmake -DLIST=<file> -P CaseTwins.cmake                  the paths in a file, one a line
if(DEFINED LIST)
  file(STRINGS ${LIST} paths)
elseif(DEFINED GIT AND DEFINED ROOT)
  # Tracked files and new ones not ignored: a twin shows before it is committed.
  execute_process(COMMAND ${GIT} -C ${ROOT} -c core.quotepath=off ls-files --cached --others --exclude-standard
                  OUTPUT_VARIABLE listed RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "git ls-files failed in ${ROOT}")
  endif()
  string(REGEX REPLACE "\n$" "" listed "${listed}")
  string(REPLACE "\n" ";" paths "${listed}")
else()
  message(FATAL_ERROR "usage: cmake -DGIT=git -DROOT=<work tree> -P CaseTwins.cmake, or -DLIST=<file>")
endif()
list(LENGTH paths files)

# Each path and the folders above it, as "lower-case<TAB>path", so that a
# sort puts the paths that differ only in case next to each other.
set(keyed "")
foreach(path IN LISTS paths)
  while(NOT path STREQUAL "")
    string(TOLOWER "${path}" lower)
    list(APPEND keyed "${lower}\t${path}")
    get_filename_component(path "${path}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES keyed)
list(SORT keyed)
list(LENGTH keyed checked)

set(twins 0)
set(previousLower "")
set(previousPath "")
foreach(entry IN LISTS keyed)
  string(FIND "${entry}" "\t" tab)
  string(SUBSTRING "${entry}" 0 ${tab} lower)
  math(EXPR from "${tab} + 1")
  string(SUBSTRING "${entry}" ${from} -1 path)
  if(lower STREQUAL previousLower)
    message("${previousPath} and ${path} differ only in case")
    math(EXPR twins "${twins} + 1")
  endif()
  set(previousLower "${lower}")
  set(previousPath "${path}")
endforeach()

if(twins GREATER 0)
  message(FATAL_ERROR "Pairs of paths that differ only in case: ${twins}")
endif()
message("No two of ${checked} paths (${files} files and the folders above them) differ only in case.")
