include(GoogleTest)

# Adds a folder if it has a CMakeLists.txt, else each child folder that has one,
# so independent parts of the tree can land without editing a shared list.
function(cardmath_add_subdirectories dir)
  set(path ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  if(EXISTS ${path}/CMakeLists.txt)
    add_subdirectory(${dir})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${path} ${path}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${path}/${child} AND EXISTS ${path}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

if(NOT TARGET tsan_tests)
  add_custom_target(tsan_tests)
endif()

# cardmath_test(<name> SOURCES ... [LIBS ...] [LABELS ...] [TSAN] [NO_ASAN])
# One GoogleTest executable; its cases become CTest tests. TSAN also builds and runs it
# in the thread-sanitizer tree; NO_ASAN keeps it out of the address-sanitizer run.
function(cardmath_test name)
  cmake_parse_arguments(T "TSAN;NO_ASAN" "" "SOURCES;LIBS;LABELS" ${ARGN})
  set(exclude "")
  if(CARDMATH_SANITIZE STREQUAL "thread" AND NOT T_TSAN)
    set(exclude EXCLUDE_FROM_ALL)
  endif()
  # The address-sanitizer run leaves these out, so its tree need not build them.
  set(skipped OFF)
  if(CARDMATH_SANITIZE STREQUAL "address" AND T_NO_ASAN)
    set(exclude EXCLUDE_FROM_ALL)
    set(skipped ON)
  endif()
  add_executable(${name} ${exclude} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Test files of one executable compile together (about half the compile time); a test
  # file's own helpers therefore need names of their own within the executable.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
  target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  set(labels ${T_LABELS})
  if(T_TSAN)
    list(APPEND labels tsan)
    add_dependencies(tsan_tests ${name})
  endif()
  if(T_NO_ASAN)
    list(APPEND labels no-asan)
  endif()
  if((CARDMATH_SANITIZE STREQUAL "thread" AND NOT T_TSAN) OR skipped)
    return()
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${labels}")
endfunction()

# cardmath_bench(<name> SOURCES ... [LIBS ...]): a Google Benchmark executable, built
# with everything else so it never rots, run by hand.
function(cardmath_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(CARDMATH_SANITIZE)
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
