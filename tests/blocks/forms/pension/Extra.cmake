# "Föreslå" is tried with the real appendices of accrued Fora fees that it reads.
target_link_libraries(${library}_tests PRIVATE blocks_forms_fees)
