# The stand-in service of the fixtures listens on the loopback address; the tests above that use it need Qt Network's headers too.
target_include_directories(${library}_fixtures SYSTEM PUBLIC $<TARGET_PROPERTY:Qt6::Network,INTERFACE_INCLUDE_DIRECTORIES>)
# The tests sign with libcrypto themselves.
target_link_libraries(${library}_tests PRIVATE PkgConfig::libcrypto)
