# The example company with its vouchers, as an import gives it, the ledger specification that its main appendices print, and the
# forms of the balance sheet's items, the tax forms whose amounts the field-code report lists, the Fora premiums, the payroll tax on pension costs and the reconciliation of employer contributions that print beside them.
target_link_libraries(print_reports_tests PRIVATE exchange_sie_fixtures blocks_forms_specification blocks_forms_balance blocks_forms_ledger
    blocks_forms_bank blocks_forms_fees blocks_forms_wages blocks_forms_pension blocks_forms_tax)
