# Sending and receiving are tried through the exchange server's module, loaded from beside the test program as from beside the program.
add_dependencies(${library}_tests dvxexchange2)
