# cmake -DBUILD_DIR=... -DCONSUMER_DIR=... -DGENERATOR=... -DCXX=... [-DCXX_FLAGS=... -DEXE_LINKER_FLAGS=...]
#       -P consumer-test.cmake
# Runs inside the test runner, so TMPDIR is the test's own scratch folder.
set(work "$ENV{TMPDIR}/consumer")
file(REMOVE_RECURSE "${work}")
set(prefix "${work}/prefix")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}")
foreach(required lib/cmake/qzorext/qzorextConfig.cmake include/qzorcore/qzorsettingsmgr.h
                 include/qzorcore/qzorcore_export.h include/qzorext/qzorext_export.h)
  if(NOT EXISTS "${prefix}/${required}")
    message(FATAL_ERROR "the installation lacks ${required}")
  endif()
endforeach()

# Private headers stay in the build tree, and every public one stands on its own (it includes no
# private header): the consumer compiles one unit that includes them all.
file(GLOB_RECURSE private_headers RELATIVE "${prefix}" "${prefix}/include/*_p.h" "${prefix}/include/*/private/*.h")
if(private_headers)
  message(FATAL_ERROR "the installation holds private headers: ${private_headers}")
endif()
file(GLOB_RECURSE public_headers RELATIVE "${prefix}/include/qzorext" "${prefix}/include/qzorext/*.h")
set(all_headers "")
foreach(h IN LISTS public_headers)
  string(APPEND all_headers "#include \"${h}\"\n")
endforeach()
file(WRITE "${work}/allheaders.cpp" "${all_headers}")

run(${CMAKE_COMMAND} -S "${CONSUMER_DIR}" -B "${work}/build" -G "${GENERATOR}" -DALL_HEADERS=${work}/allheaders.cpp
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release
    # A sanitized library needs a sanitized host: its runtime must be loaded first.
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}")
run(${CMAKE_COMMAND} --build "${work}/build")
run("${work}/build/consumer")
if(NOT run_output MATCHES "consumer: ok")
  message(FATAL_ERROR "unexpected output of the consumer:\n${run_output}")
endif()
message(STATUS "${run_output}")
