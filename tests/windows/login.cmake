# Tests of the sign-in and settings windows (included by this folder's CMakeLists.txt).
# The sign-in tests run against the demo service, started by the test on a free port.

tessaly_test(tessaly_login_qrbitmap_test LABELS gui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/login_qrbitmap_test.cpp
  LIBS tessaly_windows PkgConfig::QRENCODE
  ENV QT_QPA_PLATFORM=offscreen)

if(TARGET tessaly-demo-service)
  tessaly_test(tessaly_login_window_test LABELS gui
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/login_signin_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/login_qr_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/login_reset_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/login_appenv.cpp
    LIBS tessaly_windows tessaly_demoservice_testkit CURL::libcurl JsonCpp::JsonCpp Qt6::Test
    ENV QT_QPA_PLATFORM=offscreen TESSALY_DEMO_SERVICE=$<TARGET_FILE:tessaly-demo-service>
    TIMEOUT 600)
  add_dependencies(tessaly_login_window_test tessaly-demo-service)
else()
  message(STATUS "tessaly_login_window_test needs the server component (the demo service)")
endif()

tessaly_test(tessaly_setting_window_test LABELS gui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/setting_window_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/login_appenv.cpp
  LIBS tessaly_windows tessaly_demoservice_testkit CURL::libcurl JsonCpp::JsonCpp
  ENV QT_QPA_PLATFORM=offscreen)

if(TARGET tessaly_skin_pictures)
  foreach(t tessaly_login_window_test tessaly_setting_window_test)
    if(TARGET ${t})
      add_dependencies(${t} tessaly_skin_pictures)
    endif()
  endforeach()
endif()

# The sign-in window's end-to-end test (tests/e2e/login_e2e_test.cpp) needs the client and
# the e2e harness, which are declared after this folder: it is declared once the whole
# project has been read.
function(tessaly_login_e2e_test)
  if(TARGET tessaly_e2e_harness AND TARGET tessaly AND TARGET tessaly-demo-service)
    tessaly_test(tessaly_e2e_login_test LABELS e2e
      SOURCES ${PROJECT_SOURCE_DIR}/tests/e2e/login_e2e_test.cpp
      LIBS tessaly_e2e_harness CURL::libcurl
      ENV TESSALY_DEMO_SERVICE=$<TARGET_FILE:tessaly-demo-service>
          TESSALY_E2E_ARTIFACTS=${CMAKE_BINARY_DIR}/e2e-artifacts
      TIMEOUT 300)
    add_dependencies(tessaly_e2e_login_test tessaly tessaly-demo-service)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL tessaly_login_e2e_test)
