# arvex_add_module(<target> DIR <Modules sub-folder> NAME <file name> SOURCES ...
#                  [LIBS ...] [RESOURCES <script.rc> <headers it includes> ...] [EXPORTS ...])
# Builds a plug-in module into the runtime tree (Modules/<DIR>/<NAME>.so, or .dll on Windows) in
# the modules' language, C++17, linked as real modules link: against the host's import library
# and the SDK's static library. A Windows module carries its resource script compiled in; the
# headless host reads the script from beside the module (Modules/<DIR>/<NAME>.rc, with the
# headers it includes). EXPORTS names every symbol the Windows module exports, which the
# Windows build checks.
function(arvex_add_module target)
  cmake_parse_arguments(M "" "DIR;NAME" "SOURCES;LIBS;RESOURCES;EXPORTS" ${ARGN})
  add_library(${target} MODULE ${M_SOURCES})
  set(folder ${ARVEX_TREE}/Modules/${M_DIR})
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME ${M_NAME}
    LIBRARY_OUTPUT_DIRECTORY ${folder}
    CXX_STANDARD 17
    CXX_VISIBILITY_PRESET hidden
    ARVEX_MODULE_DIR ${M_DIR}
    ARVEX_EXPORTS "${M_EXPORTS}")
  target_link_libraries(${target} PRIVATE orbitersdk orbiter ${M_LIBS})
  if(TARGET runtime_tree)
    add_dependencies(${target} runtime_tree)
  endif()
  if(WIN32)
    set_property(GLOBAL APPEND PROPERTY ARVEX_WINDOWS_MODULES ${target})
  endif()
  if(M_RESOURCES)
    list(TRANSFORM M_RESOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    list(POP_FRONT M_RESOURCES script)
    if(WIN32)
      target_sources(${target} PRIVATE ${script})
    else()
      set(copies ${folder}/${M_NAME}.rc)
      set(commands COMMAND ${CMAKE_COMMAND} -E copy ${script} ${folder}/${M_NAME}.rc)
      foreach(header ${M_RESOURCES})
        get_filename_component(name ${header} NAME)
        list(APPEND copies ${folder}/${name})
        list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy ${header} ${folder}/${name})
      endforeach()
      add_custom_command(OUTPUT ${copies} ${commands} DEPENDS ${script} ${M_RESOURCES}
        COMMENT "Placing the resource script of ${M_NAME} beside it")
      add_custom_target(${target}_resources DEPENDS ${copies})
      add_dependencies(${target} ${target}_resources)
    endif()
  endif()
endfunction()

# arvex_add_test(<name> SOURCES ... [LIBS ...] [TIMEOUT s])
# A GoogleTest executable registered as one test, run inside the runtime tree.
function(arvex_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;DEPENDS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${ARVEX_TREE})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "ARVEX_TREE=${ARVEX_TREE};ARVEX_SOURCE=${CMAKE_SOURCE_DIR}")
endfunction()
