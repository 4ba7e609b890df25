# Writes the UTF-8 text SOURCE to OUTPUT in ENCODING, with CR LF line ends. A character that does not fit fails the build.

get_filename_component(folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
execute_process(COMMAND sed "s/\\r*$/\\r/" ${SOURCE} COMMAND iconv -f UTF-8 -t ${ENCODING} OUTPUT_FILE ${OUTPUT}.part
    COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${OUTPUT}.part ${OUTPUT})
