# The server is also driven from outside, as the program that another program starts; its audit export needs the exchange server.
add_dependencies(${library}_tests vallkor dvxexchange2)
