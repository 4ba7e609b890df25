# The example company with its vouchers, as an import gives it, and the ledger specification that its main appendices print.
target_link_libraries(print_reports_tests PRIVATE exchange_sie_fixtures blocks_forms_specification)
