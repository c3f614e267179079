# Builds the default pack with no espeak-ng, opus-tools or sox on the PATH: the build warns once,
# the voices become tones, and the app loads the pack.
#   cmake -DPYTHON=... -DBUILD_PACK=... -DTABLES=... -DHURUF=... -DPICTURES=... -DICONS=... -DOUT=... -P tone_fallback.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/empty-path)
# The interpreter itself, not a launcher that needs the PATH to find it.
execute_process(COMMAND ${PYTHON} -c "import sys; print(sys.executable)"
                OUTPUT_VARIABLE interpreter OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env PATH=${OUT}/empty-path HURUF_FAMILY_TABLES=${TABLES} HURUF_PICTURE_TOOL=${PICTURES}
          HURUF_ICON_TOOL=${ICONS}
          ${interpreter} -B ${BUILD_PACK} --out-folder ${OUT}/pack --out-blob ${OUT}/pack.blob
  RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "build_pack.py failed without voices: ${errors}")
endif()
string(REGEX MATCHALL "warning" warnings "${errors}")
list(LENGTH warnings count)
if(NOT count EQUAL 1 OR NOT errors MATCHES "espeak-ng, opusenc, opusdec and sox not found")
  message(FATAL_ERROR "expected one warning about the missing tools, got: ${errors}")
endif()
file(READ ${OUT}/pack/content.json json)
if(json MATCHES "\\.(ogg|opus)\"")
  message(FATAL_ERROR "the pack made without voices names Ogg files")
endif()
file(WRITE ${OUT}/empty-script.txt "")
execute_process(COMMAND ${HURUF} --headless --content ${OUT}/pack --script ${OUT}/empty-script.txt
                RESULT_VARIABLE loaded OUTPUT_QUIET ERROR_VARIABLE load_errors)
if(NOT loaded EQUAL 0)
  message(FATAL_ERROR "the app refused the pack made without voices: ${load_errors}")
endif()
