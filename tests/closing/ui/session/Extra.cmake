# The export commands are worked from the closing transactions' page, as the user leaves it after a save.
target_link_libraries(${library}_tests PRIVATE closing_ui_transactions)
# The guide's mapping step opens the mapping page.
target_link_libraries(${library}_tests PRIVATE closing_ui_accounts)
