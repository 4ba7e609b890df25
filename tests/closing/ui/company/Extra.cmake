# The switch between paper and digital is judged by the closing check, which the pages above this one run.
target_link_libraries(${library}_tests PRIVATE closing_checks closing_checks_fixtures)
