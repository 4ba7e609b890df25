# The tests check the codec against an independent library; the product links none of it.
target_link_libraries(${library}_tests PRIVATE storm)
