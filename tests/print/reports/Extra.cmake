# The example company with its vouchers, as an import gives it, the ledger specification that its main appendices print, and a
# form of its own family.
target_link_libraries(print_reports_tests PRIVATE exchange_sie_fixtures blocks_forms_specification blocks_forms_fees)
