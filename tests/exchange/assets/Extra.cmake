# The import is tried with the real asset forms under real main appendices.
target_link_libraries(${library}_tests PRIVATE blocks_forms_assets blocks_forms_specification)
