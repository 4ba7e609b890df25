# The audit basis is tried with the real specification of statement rows, whose pages it lays out.
target_link_libraries(${library}_tests PRIVATE blocks_forms_specification)
# The real-estate basis is tried with the real-estate forms, which answer it.
target_link_libraries(${library}_tests PRIVATE blocks_forms_realestate)
# The tax program's file is tried with the real depreciation plans, which decide whether they report.
target_link_libraries(${library}_tests PRIVATE blocks_forms_assets)
