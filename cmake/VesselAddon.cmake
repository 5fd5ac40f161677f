# arvex_add_vessel_module(<Name> SOURCES <file> ... [DIR <Modules sub-folder>] [FILES <file> ...])
# Builds a vessel module written for the simulator by someone else, as it stands, into the
# runtime tree (Modules/[<DIR>/]<Name>.so), so that arvex-sim flies it: docs/addons.md.
#
# - The module's sources are compiled as their author wrote them, in C++17, against host/
#   (with the conveniences of <windows.h> its Linux branch offers) and the SDK's static library.
#   Its warnings are not shown: its code is not ours to change.
# - Include lines written for Windows (with '\' as separator, or in another letter case than
#   the file's) are made to name the file as it is: every source and header of the module's
#   folder is copied into the build folder with its #include lines normalised
#   (cmake/normalise_includes.cmake). The module's folder itself is never changed.
# - FILES are runtime files of the module, named relative to its folder as they lie in the
#   simulator's folder (Config/Vessels/<class>.cfg, Config/<hull>.dat, Scenarios/<name>.scn);
#   they are copied to the same place in the runtime tree (arvex_add_runtime_files below).
set(ARVEX_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

function(arvex_add_vessel_module name)
  cmake_parse_arguments(A "" "DIR" "SOURCES;FILES" ${ARGN})
  if(NOT A_SOURCES)
    message(FATAL_ERROR "arvex_add_vessel_module(${name}): no SOURCES given")
  endif()
  set(source_dir ${CMAKE_CURRENT_SOURCE_DIR})
  set(copy_dir ${CMAKE_CURRENT_BINARY_DIR}/${name}-sources)
  file(GLOB_RECURSE module_files CONFIGURE_DEPENDS RELATIVE ${source_dir}
       ${source_dir}/*.h ${source_dir}/*.hpp ${source_dir}/*.hh ${source_dir}/*.inl
       ${source_dir}/*.c ${source_dir}/*.cpp ${source_dir}/*.cxx ${source_dir}/*.cc)
  set(copies)
  foreach(file ${module_files})
    list(APPEND copies ${copy_dir}/${file})
  endforeach()
  set(normalised_sources)
  foreach(source ${A_SOURCES})
    list(FIND module_files ${source} found)
    if(found EQUAL -1)
      message(FATAL_ERROR "arvex_add_vessel_module(${name}): ${source} is not a source file in "
                          "${source_dir}")
    endif()
    list(APPEND normalised_sources ${copy_dir}/${source})
  endforeach()
  get_target_property(host_includes host INTERFACE_INCLUDE_DIRECTORIES)
  string(REPLACE ";" "|" file_list "${module_files}")
  string(REPLACE ";" "|" include_list "${host_includes}")
  add_custom_command(OUTPUT ${copies}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${source_dir} -DOUTPUT_DIR=${copy_dir}
            -DFILES=${file_list} -DINCLUDE_DIRS=${include_list}
            -P ${ARVEX_CMAKE_DIR}/normalise_includes.cmake
    DEPENDS ${module_files} ${ARVEX_CMAKE_DIR}/normalise_includes.cmake
    WORKING_DIRECTORY ${source_dir}
    COMMENT "Normalising the include lines of ${name}" VERBATIM)

  if(A_DIR)
    set(folder ${A_DIR})
  else()
    set(folder .)
  endif()
  arvex_add_module(${name} DIR ${folder} NAME ${name} SOURCES ${normalised_sources})
  target_include_directories(${name} PRIVATE ${copy_dir})
  target_compile_options(${name} PRIVATE -w)

  if(A_FILES)
    arvex_add_runtime_files(${name} FILES ${A_FILES})
    add_dependencies(${name} ${name}_files)
  endif()
endfunction()

# arvex_add_runtime_files(<name> FILES <file> ...)
# Runtime files of an add-on (a vessel class defined by its configuration file alone, a
# collision hull, a scenario), named relative to the calling folder as they lie in the
# simulator's folder, copied to the same place in the runtime tree by the target <name>_files.
function(arvex_add_runtime_files name)
  cmake_parse_arguments(A "" "" "FILES" ${ARGN})
  set(placed)
  foreach(file ${A_FILES})
    add_custom_command(OUTPUT ${ARVEX_TREE}/${file}
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${file} ${ARVEX_TREE}/${file}
      DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${file}
      COMMENT "Placing ${file} of ${name} in the runtime tree" VERBATIM)
    list(APPEND placed ${ARVEX_TREE}/${file})
  endforeach()
  add_custom_target(${name}_files ALL DEPENDS ${placed})
  if(TARGET runtime_tree)
    add_dependencies(${name}_files runtime_tree)
  endif()
endfunction()
