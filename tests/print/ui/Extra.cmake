# The example company, imported into the closing of the test frame.
target_link_libraries(print_ui_tests PRIVATE exchange_sie_fixtures)
