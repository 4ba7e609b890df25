# The liquid funds are tried with the real cash count and reconciliations that link to them.
target_link_libraries(${library}_tests PRIVATE blocks_forms_ledger blocks_forms_bank)
