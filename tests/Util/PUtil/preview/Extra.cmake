# The tests ask Qt's print support themselves whether the machine has a printer.
target_link_libraries(${library}_tests PRIVATE Qt6::PrintSupport)
