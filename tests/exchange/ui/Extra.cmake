# Sending and receiving run through the exchange server's module beside the test program.
add_dependencies(${library}_tests dvxexchange2)
