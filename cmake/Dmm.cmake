# dmm_add_library(NAME [DEPS targets...])
# One library per directory: every .cpp and .h of the directory, nothing else.
function(dmm_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# dmm_add_program(NAME SOURCES files... DEPS targets...)
# One executable per build of a deliverable, placed in <build>/programs/.
function(dmm_add_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/programs)
  set_property(GLOBAL APPEND PROPERTY DMM_PROGRAMS ${name})
endfunction()

# dmm_add_builds(DELIVERABLE SOURCES files... DEPS targets... BUILDS model:string_id...)
# One program DELIVERABLE_model a build; DMM_MODEL_STRING_ID tells it the id of its model-name string.
function(dmm_add_builds deliverable)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;BUILDS" ${ARGN})
  foreach(build ${ARG_BUILDS})
    string(REPLACE ":" ";" parts ${build})
    list(GET parts 0 model)
    list(GET parts 1 string_id)
    dmm_add_program(${deliverable}_${model} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS})
    target_compile_definitions(${deliverable}_${model} PRIVATE DMM_MODEL_STRING_ID=${string_id})
  endforeach()
endfunction()

# dmm_add_test(NAME [THREADS] [REAL_WINDOWS] SOURCES files... DEPS targets...)
# A GoogleTest executable whose cases CTest lists one by one, run under the offscreen platform.
# THREADS labels tests of thread code, which the test script also runs under ThreadSanitizer.
# REAL_WINDOWS runs the cases on a virtual X display of their own (Xvfb), for what only real windows
# show: painting, the order of boxes, modal loops, focus.
function(dmm_add_test name)
  cmake_parse_arguments(ARG "THREADS;REAL_WINDOWS" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock dmm_test_main)
  set(labels unlabelled)
  if(ARG_THREADS)
    set(labels threads)
    set_property(GLOBAL APPEND PROPERTY DMM_THREAD_TESTS ${name})
  endif()
  set(environment QT_QPA_PLATFORM=offscreen)
  if(ARG_REAL_WINDOWS)
    set(environment DMM_TEST_DISPLAY=xvfb)
    set(labels real_windows)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 120 LABELS ${labels})
endfunction()

include(GoogleTest)

# dmm_add_subdirectories(): every directory below the current one that has a CMakeLists.txt.
macro(dmm_add_subdirectories)
  file(GLOB _dmm_dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(_dmm_dir ${_dmm_dirs})
    if(EXISTS ${_dmm_dir}/CMakeLists.txt)
      add_subdirectory(${_dmm_dir})
    endif()
  endforeach()
endmacro()
