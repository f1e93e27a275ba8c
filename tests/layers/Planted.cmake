# The layer check on a copy of the library's folders, with one include planted
# at a time: upward ones must fail it and name their file, downward ones not.
string(REPLACE "," ";" folders "${FOLDERS}")
file(REMOVE_RECURSE "${SCRATCH}")
foreach(folder IN LISTS folders)
  if(folder MATCHES "^(tools|tests|bench)$" OR NOT IS_DIRECTORY "${ROOT}/${folder}")
    continue()   # nothing includes them; copying them only slows each run
  endif()
  get_filename_component(parent "${SCRATCH}/${folder}" DIRECTORY)
  file(COPY "${ROOT}/${folder}" DESTINATION "${parent}"
       FILES_MATCHING PATTERN "*.h" PATTERN "*.cpp")
endforeach()

function(run_check out_rc out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${SCRATCH} -DFOLDERS=${FOLDERS} -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE text)
  set(${out_rc} ${rc} PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

run_check(rc text)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the unplanted copy fails:\n${text}")
endif()

# file | include planted in it | fails
set(cases
  "platform/db/Value.h|ui/Control.h|yes"                     # within the platform
  "platform/ui/Control.h|framework/C_Form5.h|yes"            # platform into the library
  "reports/U_Preview.h|framework/C_Form5.h|yes"              # reports under the framework
  "reports/U_Preview.h|../framework/C_Form5.h|yes"           # reached by a relative path
  "framework/C_Form5.h|accounting/ProcessarContabilizacao.h|yes"
  "modules/temperature/JanelaFrota.cpp|host/Library.h|yes"
  "platform/grid/DBGrid.cpp|report/ReportFont.h|no"
  "modules/temperature/JanelaFrota.cpp|framework/ModuleForms.h|no"
  "accounting/ProcessarContabilizacao.cpp|reports/RelatorioInconsistencia.h|no")
set(failures "")
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 file)
  list(GET entry 1 header)
  list(GET entry 2 fails)
  file(READ "${SCRATCH}/${file}" original)
  file(WRITE "${SCRATCH}/${file}" "${original}\n#include \"${header}\"\n")
  run_check(rc text)
  file(WRITE "${SCRATCH}/${file}" "${original}")
  string(FIND "${text}" "${file}: " named)
  if(fails AND (rc EQUAL 0 OR named EQUAL -1))
    string(APPEND failures "  ${file} including ${header} passed the check\n")
  elseif(NOT fails AND NOT rc EQUAL 0)
    string(APPEND failures "  ${file} including ${header} failed the check:\n${text}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
