# The send command opens its dialog only when the exchange server's module lies beside the test program, as beside the program.
add_dependencies(${library}_tests dvxexchange2)
