# The example company with its vouchers, as an import gives it.
target_link_libraries(print_reports_tests PRIVATE exchange_sie_fixtures)
