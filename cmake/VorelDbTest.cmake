# Tests that need the suite database. The fixture "suitedb" (platform/suitedb) starts a
# private PostgreSQL instance in ${CMAKE_BINARY_DIR}/pgtest and loads the template
# database vorel_template; a test clones it (CREATE DATABASE ... TEMPLATE vorel_template)
# connecting as user postgres to the socket folder given in VOREL_TEST_PGHOST.

# Role password of the test template only; real installations keep theirs in vorel.ini.
set(VOREL_TEST_ROLE_PASSWORD "VORELTESTE0ROLE0SENHA00000029")
set(VOREL_TEST_PGDIR "${CMAKE_BINARY_DIR}/pgtest")

function(vorel_add_db_test test)
  set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED suitedb)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
    "VOREL_TEST_PGHOST=${VOREL_TEST_PGDIR}/socket"
    "VOREL_ROLE_PASSWORD=${VOREL_TEST_ROLE_PASSWORD}")
endfunction()

# The same test program once more, against clones of vorel_template_hostil: a database
# whose settings (standard_conforming_strings off, DateStyle 'SQL, MDY', another
# IntervalStyle and lc_numeric) differ from everything our statements' text relies on.
# The test named `test` must exist already; its environment and timeout carry over.
#   vorel_add_hostile_db_test(test COMMAND program [args...])
function(vorel_add_hostile_db_test test)
  cmake_parse_arguments(arg "" "" "COMMAND" ${ARGN})
  add_test(NAME ${test}_hostile_settings COMMAND ${arg_COMMAND})
  get_test_property(${test} ENVIRONMENT environment)
  get_test_property(${test} TIMEOUT timeout)
  if(environment)
    set_property(TEST ${test}_hostile_settings PROPERTY ENVIRONMENT ${environment})
  endif()
  if(timeout)
    set_property(TEST ${test}_hostile_settings PROPERTY TIMEOUT ${timeout})
  endif()
  vorel_add_db_test(${test}_hostile_settings)
  set_property(TEST ${test}_hostile_settings APPEND PROPERTY ENVIRONMENT "VOREL_TEST_TEMPLATE=vorel_template_hostil")
endfunction()
