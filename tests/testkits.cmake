# Helpers several test programs share, compiled once for all of them (whichever folder
# includes this file first declares them; targets are global).
include_guard(GLOBAL)

# Starting, asking and stopping the demo service from a test.
add_library(tessaly_demoservice_testkit STATIC ${PROJECT_SOURCE_DIR}/tests/windows/login_demoservice.cpp)
target_include_directories(tessaly_demoservice_testkit PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(tessaly_demoservice_testkit PUBLIC CURL::libcurl JsonCpp::JsonCpp Threads::Threads)
tessaly_warnings(tessaly_demoservice_testkit)
tessaly_test_code(tessaly_demoservice_testkit)

# Waiting for the toolkit's windows and controls.
if(TARGET tessaly_toolkit)
  add_library(tessaly_uiwait_testkit STATIC ${PROJECT_SOURCE_DIR}/tests/toolkit/uiwait.cpp)
  target_include_directories(tessaly_uiwait_testkit PUBLIC ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(tessaly_uiwait_testkit PUBLIC tessaly_toolkit Qt6::Test GTest::gtest)
  tessaly_warnings(tessaly_uiwait_testkit)
  tessaly_test_code(tessaly_uiwait_testkit)
endif()
