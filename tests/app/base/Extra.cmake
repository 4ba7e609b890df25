# A server on the loopback address stands in for the help service (Qt Network's headers and library, without its compile definition,
# so that the shared precompiled headers fit).
target_include_directories(${library}_tests SYSTEM PRIVATE $<TARGET_PROPERTY:Qt6::Network,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(${library}_tests PRIVATE $<LINK_ONLY:Qt6::Network>)
