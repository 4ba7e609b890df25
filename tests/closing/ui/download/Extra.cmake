# A server on the loopback address stands in for the download server.
target_include_directories(${library}_tests SYSTEM PRIVATE $<TARGET_PROPERTY:Qt6::Network,INTERFACE_INCLUDE_DIRECTORIES>)
