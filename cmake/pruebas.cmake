# zentavo_pruebas(<test program> [PARTES <n>] [ETIQUETAS <label>...])
#
# The ctest entries of one test program (a GoogleTest executable). Its cases are split into <n>
# parts (default 1) with GoogleTest's own sharding; each part is one ctest entry and one process
# that runs its cases one after the other, so the database tests of a part share one database
# (zv::prueba::PruebaBD creates it once per process). Parts run side by side under ctest -j.
# Entries are named <program> (one part) or <program>.<i> (i from 0). A failing entry prints the
# [ RUN ] line of every case it ran, each failure's message, and GoogleTest's list of the failed
# cases at the end; the time of every case goes to <build>/pruebas/<entry>.json.
# Under ctest a database test fails, not skips, when no test server is configured.
# One case by hand: <build>/<folder>/<program> --gtest_filter='Suite.Caso'.
function(zentavo_pruebas programa)
  cmake_parse_arguments(ZP "" "PARTES" "ETIQUETAS" ${ARGN})
  if(NOT ZP_PARTES)
    set(ZP_PARTES 1)
  endif()
  math(EXPR ultima "${ZP_PARTES} - 1")
  foreach(i RANGE ${ultima})
    if(ZP_PARTES EQUAL 1)
      set(nombre ${programa})
    else()
      set(nombre ${programa}.${i})
    endif()
    add_test(NAME ${nombre} COMMAND ${programa} --gtest_color=no)
    set_tests_properties(${nombre} PROPERTIES
      LABELS "${ZP_ETIQUETAS}"
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${ZP_PARTES};GTEST_SHARD_INDEX=${i};QT_QPA_PLATFORM=offscreen;ZENTAVO_PRUEBA_SERVIDOR=obligatorio;GTEST_OUTPUT=json:${CMAKE_BINARY_DIR}/pruebas/${nombre}.json")
  endforeach()
endfunction()
