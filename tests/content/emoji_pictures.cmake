# The picture renderer draws what the emoji font has and refuses what it lacks, naming it:
# a pack must never carry an empty square where a picture should be.
#   cmake -DTOOL=... -DOUT=... -P emoji_pictures.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/lines.txt "apple 64 1F34E\nletter 64 41\nbad line\n")
execute_process(COMMAND ${TOOL} ${OUT} INPUT_FILE ${OUT}/lines.txt RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "expected exit 1 for a missing glyph and a bad line, got ${result}: ${errors}")
endif()
if(NOT errors MATCHES "no glyph for U\\+41 \\(letter\\)" OR NOT errors MATCHES "line 3: expected NAME SIZE CODEPOINT")
  message(FATAL_ERROR "the missing glyph and the bad line are not named: ${errors}")
endif()
if(NOT EXISTS ${OUT}/apple.png OR EXISTS ${OUT}/letter.png)
  message(FATAL_ERROR "expected apple.png alone")
endif()
file(READ ${OUT}/apple.png header LIMIT 24 HEX)
# PNG signature, then an IHDR of 64 x 64.
if(NOT header MATCHES "^89504e470d0a1a0a0000000d4948445200000040")
  message(FATAL_ERROR "apple.png is not a 64-pixel PNG: ${header}")
endif()
