# Helpers several test programs share, compiled once for all of them (whichever folder
# includes this file first declares them; targets are global).
include_guard(GLOBAL)

# Starting, asking and stopping the demo service from a test.
add_library(tessaly_demoservice_testkit STATIC ${PROJECT_SOURCE_DIR}/tests/windows/login_demoservice.cpp
  ${PROJECT_SOURCE_DIR}/tests/windows/testcertificates.cpp)
target_include_directories(tessaly_demoservice_testkit PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(tessaly_demoservice_testkit PUBLIC CURL::libcurl JsonCpp::JsonCpp Threads::Threads)
tessaly_warnings(tessaly_demoservice_testkit)
tessaly_test_code(tessaly_demoservice_testkit)

# The end-to-end harness (display with a tray, child processes, the client with its own
# installation and per-user folders, the JSON-lines automation client); benchmarks use it too.
find_package(X11 REQUIRED)
add_library(tessaly_e2e_harness STATIC
  ${PROJECT_SOURCE_DIR}/tests/e2e/childprocess.cpp
  ${PROJECT_SOURCE_DIR}/tests/e2e/virtualdisplay.cpp
  ${PROJECT_SOURCE_DIR}/tests/e2e/automationclient.cpp
  ${PROJECT_SOURCE_DIR}/tests/e2e/clientsession.cpp)
target_link_libraries(tessaly_e2e_harness PUBLIC tessaly_demoservice_testkit JsonCpp::JsonCpp X11::X11)
tessaly_warnings(tessaly_e2e_harness)
tessaly_test_code(tessaly_e2e_harness)

# Waiting for the toolkit's windows and controls.
if(TARGET tessaly_toolkit)
  add_library(tessaly_uiwait_testkit STATIC ${PROJECT_SOURCE_DIR}/tests/toolkit/uiwait.cpp)
  target_include_directories(tessaly_uiwait_testkit PUBLIC ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(tessaly_uiwait_testkit PUBLIC tessaly_toolkit Qt6::Test GTest::gtest)
  tessaly_warnings(tessaly_uiwait_testkit)
  tessaly_test_code(tessaly_uiwait_testkit)
endif()
