# The example company, imported into the closing of the test frame, and the ledger specification that its main appendices print.
target_link_libraries(print_ui_tests PRIVATE exchange_sie_fixtures blocks_forms_specification)
