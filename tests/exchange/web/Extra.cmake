# The stand-in service of the fixtures listens on the loopback address; the tests above that use it need Qt Network too (its headers
# and library, without its compile definition, so that the shared precompiled headers fit).
target_include_directories(${library}_fixtures SYSTEM PUBLIC $<TARGET_PROPERTY:Qt6::Network,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(${library}_fixtures PUBLIC $<LINK_ONLY:Qt6::Network>)
# The tests sign with libcrypto themselves.
target_link_libraries(${library}_tests PRIVATE PkgConfig::libcrypto)
# A compressed reply is made with zlib.
find_package(ZLIB REQUIRED)
target_link_libraries(${library}_tests PRIVATE ZLIB::ZLIB)
