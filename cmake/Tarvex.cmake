# tarvex_library(NAME <target> DEPS <libs...>)
# A library made of every .cpp/.h/.ui in the calling folder.
function(tarvex_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
  add_library(${ARG_NAME} STATIC ${_sources})
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY TARVEX_LIBRARIES ${ARG_NAME})
endfunction()

# tarvex_test(NAME <target> DEPS <libs...>)
# One GoogleTest executable of every .cpp in the calling folder, registered with CTest.
function(tarvex_test)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${ARG_NAME} ${_sources})
  set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} tarvex_testsupport GTest::gtest GTest::gmock)
  target_compile_definitions(${ARG_NAME} PRIVATE
    TARVEX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TARVEX_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    TARVEX_INSTALL_DIR="${PROJECT_SOURCE_DIR}/install")
  gtest_discover_tests(${ARG_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
    DISCOVERY_MODE PRE_TEST)
endfunction()

# tarvex_gallery_pictures(DEPS <libs...>)
# Adds the gallery files of the calling folder (screens/*.cpp) to the gallery program (tests/screens),
# linked with the libraries whose windows they show.
function(tarvex_gallery_pictures)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/screens/*.cpp)
  target_sources(tarvex_gallery PRIVATE ${_sources})
  target_link_libraries(tarvex_gallery PRIVATE ${ARG_DEPS})
endfunction()
