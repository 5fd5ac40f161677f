# cmake -DCXX=<compiler> -DDLLTOOL=<dlltool> -DOUTPUT=<folder> -DOBJECT_LISTS=<file>|<file>...
#       -P host_import_libraries.cmake
# Links each module (its objects and static libraries, one per line of its list file) without the
# host, and takes every symbol the linker reports undefined as a function of the
# host (liborbiter.a, for orbiter.exe) or, for the members of PayloadManager, of the payload
# library (libPayloadManager.a, for PayloadManager.dll).
string(REPLACE "|" ";" lists "${OBJECT_LISTS}")
set(symbols "")
foreach(list ${lists})
  file(STRINGS ${list} objects)
  execute_process(
    COMMAND ${CXX} -shared -static-libgcc -static-libstdc++ -o ${OUTPUT}/unlinked.dll ${objects}
            -Wl,--no-demangle
    OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX MATCHALL "undefined references? to `[^']+'" references "${output}")
  foreach(reference ${references})
    string(REGEX REPLACE ".*`([^']+)'" "\\1" symbol "${reference}")
    # __imp_ marks a call through the import table; 32-bit x86 prefixes C names with '_'.
    string(REGEX REPLACE "^(__imp_)?_(.*)$" "\\2" symbol "${symbol}")
    if(NOT symbol MATCHES "^_Z")
      get_filename_component(module ${list} NAME_WE)
      message(FATAL_ERROR "${module}: ${symbol} is defined neither by the module nor by the host, "
                          "whose functions are all C++")
    endif()
    list(APPEND symbols ${symbol})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES symbols)
list(SORT symbols)

foreach(library orbiter PayloadManager)
  set(${library}_def "EXPORTS\n")
endforeach()
foreach(symbol ${symbols})
  if(symbol MATCHES "^_ZN?K?14PayloadManager")
    set(library PayloadManager)
  else()
    set(library orbiter)
  endif()
  # Virtual tables and type information are data.
  if(symbol MATCHES "^_ZT[VIS]")
    string(APPEND ${library}_def "  ${symbol} DATA\n")
  else()
    string(APPEND ${library}_def "  ${symbol}\n")
  endif()
endforeach()
foreach(library orbiter PayloadManager)
  if(library STREQUAL orbiter)
    set(dll orbiter.exe)
  else()
    set(dll PayloadManager.dll)
  endif()
  file(WRITE ${OUTPUT}/${library}.def "LIBRARY ${dll}\n${${library}_def}")
  execute_process(COMMAND ${DLLTOOL} --input-def ${OUTPUT}/${library}.def --dllname ${dll}
                          --output-lib ${OUTPUT}/lib${library}.a
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${DLLTOOL} could not make lib${library}.a")
  endif()
endforeach()
file(REMOVE ${OUTPUT}/unlinked.dll)
