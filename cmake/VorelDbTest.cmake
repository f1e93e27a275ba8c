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
