# calcuvane_library(NAME SOURCES file... [DEPENDS library...])
#
# A library of one folder of src/. It sees only its own headers and those of
# the libraries it depends on: each library's headers are reached through an
# include root of its own (build/include/NAME/<folder under src> links to the
# folder), so an include of a folder the library does not depend on, one that
# climbs the house, fails to build.
function(calcuvane_library name)
  cmake_parse_arguments(PARSE_ARGV 1 lib "" "" "SOURCES;DEPENDS")
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()
  add_library(${name} STATIC ${lib_SOURCES})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${lib_DEPENDS})
endfunction()

# calcuvane_headers(NAME HEADERS file...)
#
# Header-only pieces of one folder that a library may use without the rest of
# the folder: only the named headers appear under its include root.
function(calcuvane_headers name)
  cmake_parse_arguments(PARSE_ARGV 1 lib "" "" "HEADERS")
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root}/${folder})
  foreach(header IN LISTS lib_HEADERS)
    if(NOT EXISTS ${root}/${folder}/${header})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${folder}/${header} SYMBOLIC)
    endif()
  endforeach()
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${root})
endfunction()
