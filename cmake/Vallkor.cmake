# The functions with which the folders of the project describe themselves.

# A precompiled header that many targets share: vallkor_precompiled(<name> <header under cmake/pch> <libraries>...).
function(vallkor_precompiled name header)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/pch/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/pch/${name}.cpp)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch)
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_precompile_headers(${name} PRIVATE <${header}>)
endfunction()

function(vallkor_use_precompiled target pch)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch)
    target_precompile_headers(${target} REUSE_FROM ${pch})
    # Executables are otherwise compiled with -fPIE, which the header was not.
    target_compile_options(${target} PRIVATE -fPIC)
endfunction()

vallkor_precompiled(pch_model ModelPch.h Qt6::Gui)
vallkor_precompiled(pch_widgets WidgetsPch.h Qt6::Widgets)

# The target of a folder under src/: closing/model is closing_model, Util/PUtil/values is values.
function(vallkor_target_name folder out)
    string(REGEX REPLACE "^Util/(PUtil/)?" "" name ${folder})
    string(REPLACE "/" "_" name ${name})
    string(TOLOWER ${name} name)
    set(${out} ${name} PARENT_SCOPE)
endfunction()

# Makes the current folder under src/, with its subfolders, one static library.
#   USES   the folders (by target name) that it may include from; what they use comes along
#   LINKS  outside libraries
#   MOC    run moc in a folder without widgets (folders with widgets always do)
# A file named main.cpp is left out, for the folder to make a program of, and so is the subfolder module/ (see vallkor_module).
function(vallkor_library)
    cmake_parse_arguments(arg "MOC" "" "USES;LINKS" ${ARGN})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    vallkor_target_name(${folder} target)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    set(checked ${sources})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    list(FILTER sources EXCLUDE REGEX "/src/${folder}/module/")
    file(CONFIGURE OUTPUT Anchor.cpp CONTENT "// Lets a folder of headers alone be a library.\n")
    add_library(${target} STATIC ${sources} ${CMAKE_CURRENT_BINARY_DIR}/Anchor.cpp)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${arg_USES} ${arg_LINKS} Qt6::Gui)
    if(VALLKOR_WIDGETS)
        target_link_libraries(${target} PUBLIC Qt6::Widgets)
        vallkor_use_precompiled(${target} pch_widgets)
    elseif(arg_LINKS MATCHES "Qt6::(Widgets|PrintSupport)")
        message(FATAL_ERROR "${folder} holds models and may not link Qt Widgets")
    else()
        vallkor_use_precompiled(${target} pch_model)
    endif()
    if(VALLKOR_WIDGETS OR arg_MOC)
        set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOGEN_ORIGIN_DEPENDS OFF)
    endif()
    set_target_properties(${target} PROPERTIES VALLKOR_FOLDER ${folder} VALLKOR_USES "${arg_USES}" VALLKOR_CHECKED "${checked}"
        VALLKOR_LAYER ${VALLKOR_LAYER} VALLKOR_WIDGETS ${VALLKOR_WIDGETS})
    set_property(GLOBAL APPEND PROPERTY VALLKOR_LIBRARIES ${target})
endfunction()

# Makes the current folder's subfolder module/ a shared module, <name>.so beside the program, that the folder's library loads with
# ProgramModule (Util/Platform) when the feature is first used: vallkor_module(<name> [FILES <files under module/>] LINKS <outside
# libraries>). So the libraries that only the module links are not loaded at every start. A folder with two modules names each one's
# files. The module sees the program's Qt, and nothing else of the program: it includes only headers of its folder, which declare its
# entry point, and calls nothing of the program but through the pointers that it is handed. Whatever links the folder's library gets
# the module built.
function(vallkor_module name)
    cmake_parse_arguments(arg "" "" "FILES;LINKS" ${ARGN})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    vallkor_target_name(${folder} library)
    if(arg_FILES)
        list(TRANSFORM arg_FILES PREPEND module/ OUTPUT_VARIABLE sources)
    else()
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS module/*.cpp module/*.h)
    endif()
    add_library(${name} MODULE ${sources})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PRIVATE ${arg_LINKS} Qt6::Core)
    # Its own symbols bind within it, and it exports only its entry point. The sanitizers' runtime lies in the program.
    target_link_options(${name} PRIVATE -Wl,-Bsymbolic -Wl,-O1 $<$<NOT:$<BOOL:${VALLKOR_FUZZ}>>:-Wl,--no-undefined>)
    set_target_properties(${name} PROPERTIES PREFIX lib LIBRARY_OUTPUT_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    add_dependencies(${library} ${name})
    include(GNUInstallDirs)
    install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# Every library that <target> uses, directly or not. Fails on a circle and on a use of a higher layer.
function(vallkor_used_libraries target out)
    if(target IN_LIST ARGN)
        message(FATAL_ERROR "Folders use each other in a circle: ${ARGN};${target}")
    endif()
    get_property(known TARGET ${target} PROPERTY VALLKOR_ALL_USED SET)
    if(NOT known)
        get_target_property(uses ${target} VALLKOR_USES)
        get_target_property(layer ${target} VALLKOR_LAYER)
        set(all ${uses})
        foreach(used IN LISTS uses)
            get_target_property(usedLayer ${used} VALLKOR_LAYER)
            if(usedLayer GREATER layer)
                message(FATAL_ERROR "${target} may not use ${used}, which lies in a higher layer")
            endif()
            vallkor_used_libraries(${used} indirect ${ARGN} ${target})
            list(APPEND all ${indirect})
        endforeach()
        list(REMOVE_DUPLICATES all)
        set_target_properties(${target} PROPERTIES VALLKOR_ALL_USED "${all}")
    endif()
    get_target_property(all ${target} VALLKOR_ALL_USED)
    set(${out} ${all} PARENT_SCOPE)
endfunction()

# Makes the build of <target> fail when one of its files includes from a folder that it does not use.
function(vallkor_check_includes target)
    vallkor_used_libraries(${target} used)
    set(allowed "")
    foreach(library IN LISTS target used)
        get_target_property(folder ${library} VALLKOR_FOLDER)
        list(APPEND allowed ${folder})
    endforeach()
    list(JOIN allowed "|" allowed)
    get_target_property(folder ${target} VALLKOR_FOLDER)
    get_target_property(widgets ${target} VALLKOR_WIDGETS)
    get_target_property(sources ${target} VALLKOR_CHECKED)
    set(script ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake)
    add_custom_command(OUTPUT ${target}.includes-checked
        COMMAND ${CMAKE_COMMAND} -DFOLDER=${PROJECT_SOURCE_DIR}/src/${folder} "-DALLOWED=${allowed}" -DWIDGETS=${widgets} -P ${script}
        COMMAND ${CMAKE_COMMAND} -E touch ${target}.includes-checked
        DEPENDS ${sources} ${script} COMMENT "Checking the includes of ${folder}" VERBATIM)
    add_custom_target(${target}_includes DEPENDS ${target}.includes-checked)
    add_dependencies(${target} ${target}_includes)
endfunction()

# Adds every subfolder of <parent> that has a CMakeLists.txt.
function(vallkor_add_subdirectories parent)
    file(GLOB lists CONFIGURE_DEPENDS ${parent}/*/CMakeLists.txt)
    foreach(list IN LISTS lists)
        get_filename_component(folder ${list} DIRECTORY)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# Everything that is shipped under share/vallkor. Programs and tests depend on it.
add_custom_target(resources ALL)
install(DIRECTORY ${PROJECT_BINARY_DIR}/${VALLKOR_DATA_DIR}/ DESTINATION ${VALLKOR_DATA_DIR} OPTIONAL)

# Ships files that a command of the caller's writes under ${PROJECT_BINARY_DIR}/${VALLKOR_DATA_DIR}.
function(vallkor_ship_generated name)
    add_custom_target(resources_${name} DEPENDS ${ARGN})
    add_dependencies(resources resources_${name})
endfunction()

# Ships files: vallkor_ship(<name> TO <folder under share/vallkor> [ENCODING CP1252|CP437] FILES <file>...).
# With an encoding, the UTF-8 source is converted to it and gets CR LF line ends.
function(vallkor_ship name)
    cmake_parse_arguments(arg "" "TO;ENCODING" "FILES" ${ARGN})
    set(outputs "")
    foreach(file IN LISTS arg_FILES)
        get_filename_component(source ${file} ABSOLUTE)
        get_filename_component(fileName ${file} NAME)
        set(output ${PROJECT_BINARY_DIR}/${VALLKOR_DATA_DIR}/${arg_TO}/${fileName})
        if(arg_ENCODING)
            set(command -DSOURCE=${source} -DOUTPUT=${output} -DENCODING=${arg_ENCODING} -P ${PROJECT_SOURCE_DIR}/cmake/Recode.cmake)
        else()
            set(command -E copy ${source} ${output})
        endif()
        add_custom_command(OUTPUT ${output} COMMAND ${CMAKE_COMMAND} ${command} DEPENDS ${source} COMMENT "Shipping ${fileName}" VERBATIM)
        list(APPEND outputs ${output})
    endforeach()
    vallkor_ship_generated(${name} ${outputs})
endfunction()
