# The stand-in service listens on the loopback address.
target_include_directories(${library}_tests SYSTEM PRIVATE $<TARGET_PROPERTY:Qt6::Network,INTERFACE_INCLUDE_DIRECTORIES>)
