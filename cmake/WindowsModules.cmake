# arvex_finish_windows_modules(): after every module of a Windows build is added, makes what they
# need from the build and what the build gives: the host's import libraries (when building against
# host/), the check of each module's export table, and the installation into the simulator's
# folder (cmake --install <build> --prefix <simulator folder>).
function(arvex_finish_windows_modules)
  get_property(modules GLOBAL PROPERTY ARVEX_WINDOWS_MODULES)
  if(ARVEX_HOST_IMPORTS)
    arvex_host_import_libraries("${modules}")
  endif()
  foreach(module ${modules})
    get_target_property(exports ${module} ARVEX_EXPORTS)
    get_target_property(folder ${module} ARVEX_MODULE_DIR)
    install(TARGETS ${module} LIBRARY DESTINATION Modules/${folder})
    if(exports AND CMAKE_OBJDUMP)
      add_test(NAME ${module}_exports COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP}
        -DMODULE=$<TARGET_FILE:${module}> "-DEXPECTED=${exports}"
        -P ${CMAKE_SOURCE_DIR}/cmake/check_exports.cmake)
    endif()
  endforeach()
  # The modules' data: class configurations, scenarios and the preferences file (not the headless
  # host's own Orbiter.cfg).
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/Config/ DESTINATION Config)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/Scenarios/ DESTINATION Scenarios)
  install(FILES ${CMAKE_SOURCE_DIR}/data/Arvex_Prefs.ini DESTINATION .)
endfunction()

# The real host's import library comes from its own compiler. Modules built here against host/
# take the host's functions, and the payload library's, from import libraries of the functions
# they call: the symbols host/'s declarations give their references which neither the module
# (its objects and the static libraries it takes in) nor a system library defines
# (cmake/host_import_libraries.cmake finds them by linking each module without the host). That every such function is the host's is checked where it is implemented:
# the headless host loads each module binding every symbol.
function(arvex_host_import_libraries modules)
  set(lists "")
  set(inputs "")
  foreach(module ${modules})
    # The module's objects and the static libraries it takes in (the SDK's among them).
    set(parts $<TARGET_OBJECTS:${module}>)
    get_target_property(libraries ${module} LINK_LIBRARIES)
    foreach(library ${libraries})
      if(TARGET ${library})
        get_target_property(type ${library} TYPE)
        if(type STREQUAL STATIC_LIBRARY)
          list(APPEND parts $<TARGET_FILE:${library}>)
        endif()
      endif()
    endforeach()
    set(list ${ARVEX_HOST_IMPORTS}/${module}.objects)
    file(GENERATE OUTPUT ${list} CONTENT "$<JOIN:${parts},\n>\n")
    list(APPEND lists ${list})
    list(APPEND inputs ${parts})
  endforeach()
  list(JOIN lists "|" lists)
  set(libraries ${ARVEX_HOST_IMPORTS}/liborbiter.a ${ARVEX_HOST_IMPORTS}/libPayloadManager.a)
  add_custom_command(OUTPUT ${libraries}
    COMMAND ${CMAKE_COMMAND} -DCXX=${CMAKE_CXX_COMPILER} -DDLLTOOL=${CMAKE_DLLTOOL}
      -DOUTPUT=${ARVEX_HOST_IMPORTS} "-DOBJECT_LISTS=${lists}"
      -P ${CMAKE_SOURCE_DIR}/cmake/host_import_libraries.cmake
    DEPENDS ${inputs} ${CMAKE_SOURCE_DIR}/cmake/host_import_libraries.cmake
    COMMENT "Making the import libraries of the host and the payload library"
    VERBATIM)
  add_custom_target(host_import_libraries ALL DEPENDS ${libraries})
endfunction()
