# The server is also driven from outside, as the program that another program starts; its audit export needs the exchange server.
add_dependencies(${library}_tests vallkor dvxexchange2)
# The XML export's warning of missing real-estate rates is tried with the real-estate forms, which answer it.
target_link_libraries(${library}_tests PRIVATE blocks_forms_realestate)
