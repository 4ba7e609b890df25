# The asset command is tried with the real asset forms under real main appendices, and sending and receiving run through the
# exchange server's module beside the test program.
target_link_libraries(${library}_tests PRIVATE blocks_forms_assets blocks_forms_specification)
add_dependencies(${library}_tests dvxexchange2)
