# Fails when a file under FOLDER includes from outside the folders in ALLOWED ("a|b"), or Qt Widgets without WIDGETS.

file(GLOB_RECURSE files ${FOLDER}/*.cpp ${FOLDER}/*.h)
foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^#[ ]*include")
    foreach(line IN LISTS includes)
        if(line MATCHES "[\"<](Util|closing|report|blocks|exchange|print|app|\\.\\.)/" AND NOT line MATCHES "\"(${ALLOWED})/")
            message(SEND_ERROR "${file}: ${line}\nThat folder is not among the USES of this one.")
        elseif(NOT WIDGETS AND line MATCHES "QtWidgets|QtPrintSupport")
            message(SEND_ERROR "${file}: ${line}\nThis folder holds models and may not use Qt Widgets.")
        endif()
    endforeach()
endforeach()
