# calcuvane_library(NAME SOURCES file... [FOLDER sub] [HEADERS file...] [OBJECT]
#                   [PUBLIC library...] [DEPENDS library...])
#
# A library of one folder of src/. It sees only its own headers and those of
# the libraries it names, and its users see only its own headers and those
# of its PUBLIC libraries. Each library's headers are reached through an
# include root of its own (build/include/NAME/<folder under src>), so an
# include of a folder the library does not name, one that climbs the house
# or one that a neighbour reaches only through a third library, fails to
# build with "No such file or directory".
#
#   DEPENDS  what its sources use: not seen by the library's users.
#   PUBLIC   what its own headers include: seen by its users too.
#   HEADERS  the folder holds more than one library: only these headers are
#            this one's (the whole folder otherwise).
#   FOLDER   the library is one sub-folder of the current folder, its
#            sources named from the current folder.
#   OBJECT   an object library, whose objects the library that names it
#            takes in (a part of a folder that must not see the rest).
function(calcuvane_library name)
  cmake_parse_arguments(PARSE_ARGV 1 lib "OBJECT" "FOLDER" "SOURCES;HEADERS;PUBLIC;DEPENDS")
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  set(source_folder ${CMAKE_CURRENT_SOURCE_DIR})
  if(lib_FOLDER)
    set(source_folder ${source_folder}/${lib_FOLDER})
  endif()
  if(lib_HEADERS)
    calcuvane_link_headers(${root} ${source_folder} ${lib_HEADERS})
  else()
    calcuvane_link_folder(${root} ${source_folder})
  endif()
  if(lib_OBJECT)
    add_library(${name} OBJECT ${lib_SOURCES})
  else()
    add_library(${name} STATIC ${lib_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${lib_PUBLIC} PRIVATE ${lib_DEPENDS})
endfunction()

# calcuvane_headers(NAME HEADERS file... [PUBLIC library...])
#
# Header-only pieces of one folder that a library may use without the rest of
# the folder: only the named headers appear under its include root.
function(calcuvane_headers name)
  cmake_parse_arguments(PARSE_ARGV 1 lib "" "" "HEADERS;PUBLIC")
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  calcuvane_link_headers(${root} ${CMAKE_CURRENT_SOURCE_DIR} ${lib_HEADERS})
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${root})
  target_link_libraries(${name} INTERFACE ${lib_PUBLIC})
endfunction()

# A build folder made when a library had another share of a folder holds
# links where folders now go: the links go, never anything they point at.
function(calcuvane_clear_links root folder)
  string(REPLACE "/" ";" parts "${folder}")
  list(POP_BACK parts)
  set(path ${root})
  foreach(part IN LISTS parts)
    set(path ${path}/${part})
    if(IS_SYMLINK ${path})
      file(REMOVE ${path})
      return()
    endif()
  endforeach()
endfunction()

# SOURCE_FOLDER, as ROOT/<folder under src>.
function(calcuvane_link_folder root source_folder)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${source_folder})
  calcuvane_clear_links(${root} ${folder})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(IS_DIRECTORY ${root}/${folder} AND NOT IS_SYMLINK ${root}/${folder})
    file(REMOVE_RECURSE ${root}/${folder})
  endif()
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${source_folder} ${root}/${folder} SYMBOLIC)
  endif()
endfunction()

# The named headers of SOURCE_FOLDER, each as ROOT/<folder under src>/HEADER.
function(calcuvane_link_headers root source_folder)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${source_folder})
  calcuvane_clear_links(${root} ${folder})
  if(IS_SYMLINK ${root}/${folder})
    file(REMOVE ${root}/${folder})
  endif()
  file(MAKE_DIRECTORY ${root}/${folder})
  file(GLOB linked ${root}/${folder}/*)
  foreach(link IN LISTS linked)
    get_filename_component(header ${link} NAME)
    if(NOT header IN_LIST ARGN)
      file(REMOVE ${link})
    endif()
  endforeach()
  foreach(header IN LISTS ARGN)
    if(NOT EXISTS ${root}/${folder}/${header})
      file(CREATE_LINK ${source_folder}/${header} ${root}/${folder}/${header} SYMBOLIC)
    endif()
  endforeach()
endfunction()
