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

# file | include planted in it | what the check must name: the header it
# reaches, or "-" for an include that points down and must pass. All are planted
# at once, each in a file of its own, so one run of the check answers for all.
set(cases
  "platform/db/Value.h|ui/Control.h|platform/ui/Control.h"                 # within the platform
  "platform/ui/Control.h|framework/C_Form5.h|framework/C_Form5.h"          # platform into the library
  "reports/U_Preview.h|framework/C_Form5.h|framework/C_Form5.h"            # reports under the framework
  "reports/U_Listagem5.h|../framework/C_Form5.h|framework/C_Form5.h"       # by a relative path
  "framework/C_Form5.h|accounting/ProcessarContabilizacao.h|accounting/ProcessarContabilizacao.h"
  "modules/temperature/U_Vencimentos.cpp|host/Library.h|host/Library.h"
  "platform/grid/DBGrid.cpp|report/ReportFont.h|-"
  "modules/temperature/JanelaFrota.cpp|framework/ModuleForms.h|-"
  "accounting/ProcessarContabilizacao.cpp|reports/RelatorioInconsistencia.h|-")
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 file)
  list(GET entry 1 header)
  file(APPEND "${SCRATCH}/${file}" "\n#include \"${header}\"\n")
endforeach()
run_check(rc text)
if(rc EQUAL 0)
  message(FATAL_ERROR "the planted copy passes the check")
endif()
set(failures "")
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 file)
  list(GET entry 1 header)
  list(GET entry 2 reached)
  string(FIND "${text}" "${file}: " named)
  string(FIND "${text}" "includes ${reached} of" reaches)
  if(NOT reached STREQUAL "-" AND (named EQUAL -1 OR reaches EQUAL -1))
    string(APPEND failures "  ${file} including ${header} passed the check\n")
  elseif(reached STREQUAL "-" AND NOT named EQUAL -1)
    string(APPEND failures "  ${file} including ${header} failed the check\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}\nthe check said:\n${text}")
endif()
